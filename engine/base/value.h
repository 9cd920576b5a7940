#pragma once
// A small document tree (null, bool, number, string, array, object with ordered members).
// Scene files, state dumps and the inspector go through it, so only one translation unit
// needs the JSON library.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value {
public:
    using Array = std::vector<Value>;
    using Object = std::vector<std::pair<std::string, Value>>;
    enum class Type { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int n) : data_(static_cast<double>(n)) {}
    Value(long long n) : data_(static_cast<double>(n)) {}
    Value(float n) : data_(static_cast<double>(n)) {}
    Value(double n) : data_(n) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    Type GetType() const { return static_cast<Type>(data_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }
    static std::string_view TypeName(Type type);

    bool AsBool() const { return std::get<bool>(data_); }
    double AsNumber() const { return std::get<double>(data_); }
    const std::string& AsString() const { return std::get<std::string>(data_); }
    const Array& AsArray() const { return std::get<Array>(data_); }
    Array& AsArray() { return std::get<Array>(data_); }
    const Object& AsObject() const { return std::get<Object>(data_); }
    Object& AsObject() { return std::get<Object>(data_); }

    // Object members; Find returns null when absent or when this is not an object.
    const Value* Find(std::string_view key) const;
    Value& Set(std::string key, Value value);
    void Push(Value value) { AsArray().push_back(std::move(value)); }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

// JSON text. Parse errors name the line and column. Text nested deeper than kMaxJsonDepth
// arrays and objects is refused before it is parsed: every walk of a tree is recursive, and
// no content, save or message of ours comes near the limit.
inline constexpr int kMaxJsonDepth = 200;
bool ParseJson(std::string_view text, Value& out, std::string& error);
std::string ToJson(const Value& value, int indent = -1);
// Reads a whole file; false with a message when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);

}  // namespace engine
