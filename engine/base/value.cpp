#include "engine/base/value.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

std::string_view Value::TypeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "bool";
        case Type::Number:
            return "number";
        case Type::String:
            return "string";
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
    }
    return "?";
}

const Value* Value::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [k, v] : AsObject())
        if (k == key) return &v;
    return nullptr;
}

Value& Value::Set(std::string key, Value value) {
    if (!IsObject()) data_ = Object{};
    for (auto& [k, v] : AsObject())
        if (k == key) return v = std::move(value);
    AsObject().emplace_back(std::move(key), std::move(value));
    return AsObject().back().second;
}

namespace {

using Json = nlohmann::ordered_json;

// Builds the tree as the parser reads, without the library's own tree in between (the content
// is read once at start-up, so that tree was most of the loading time).
class TreeBuilder {
public:
    explicit TreeBuilder(Value& root) : root_(root) {}

    bool null() { return Put(Value()); }
    bool boolean(bool b) { return Put(Value(b)); }
    bool number_integer(Json::number_integer_t n) { return Put(Value(static_cast<double>(n))); }
    bool number_unsigned(Json::number_unsigned_t n) { return Put(Value(static_cast<double>(n))); }
    bool number_float(Json::number_float_t n, const Json::string_t& /*text*/) {
        return Put(Value(n));
    }
    bool string(Json::string_t& s) { return Put(Value(std::move(s))); }
    bool binary(Json::binary_t& /*bytes*/) { return Put(Value()); }
    bool start_object(std::size_t /*size*/) { return Open(Value::MakeObject()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*size*/) { return Open(Value::MakeArray()); }
    bool end_array() { return Close(); }
    // A repeated key keeps its first place and takes the last value, as the library's tree does.
    bool key(Json::string_t& k) {
        Value::Object& members = open_.back()->AsObject();
        for (auto& [name, value] : members)
            if (name == k) {
                value = Value();
                slot_ = &value;
                return true;
            }
        slot_ = &members.emplace_back(std::move(k), Value()).second;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& e) {
        failedAt_ = position;
        syntax_ = dynamic_cast<const Json::parse_error*>(&e) != nullptr;
        what_ = e.what();
        return false;
    }

    std::size_t failedAt_ = 0;
    bool syntax_ = false;
    std::string what_;

private:
    // Where the next value goes: the root, the member a key named, or the end of an array.
    Value* Place(Value value) {
        if (open_.empty()) return &(root_ = std::move(value));
        Value* container = open_.back();
        if (container->IsArray()) {
            container->Push(std::move(value));
            return &container->AsArray().back();
        }
        return &(*slot_ = std::move(value));
    }
    bool Put(Value value) {
        Place(std::move(value));
        return true;
    }
    // A container's own place does not move while it is open: its parent only grows after it.
    bool Open(Value container) {
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Value& root_;
    std::vector<Value*> open_;
    Value* slot_ = nullptr;
};

Json ToNlohmann(const Value& v) {
    switch (v.GetType()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return v.AsBool();
        case Value::Type::Number: {
            const double d = v.AsNumber();
            const auto asInt = static_cast<long long>(d);
            if (static_cast<double>(asInt) == d && d > -9e15 && d < 9e15) return asInt;
            return d;
        }
        case Value::Type::String:
            return v.AsString();
        case Value::Type::Array: {
            Json a = Json::array();
            for (const auto& e : v.AsArray()) a.push_back(ToNlohmann(e));
            return a;
        }
        case Value::Type::Object: {
            Json o = Json::object();
            for (const auto& [k, e] : v.AsObject()) o[k] = ToNlohmann(e);
            return o;
        }
    }
    return nullptr;
}

void LineColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// The offset of the first bracket that opens level kMaxJsonDepth + 1, or npos. Brackets inside
// strings do not count; the text need not be well-formed, the parser judges that.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string AtLine(std::string_view text, std::size_t offset) {
    std::size_t line, column;
    LineColumn(text, offset, line, column);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

}  // namespace

bool ParseJson(std::string_view text, Value& out, std::string& error) {
    if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
        error = AtLine(text, at) + "nested deeper than " + std::to_string(kMaxJsonDepth) +
                " arrays and objects";
        return false;
    }
    Value tree;
    TreeBuilder builder(tree);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) {
        out = std::move(tree);
        return true;
    }
    if (builder.syntax_) {
        std::string what = builder.what_;
        if (const auto pos = what.find("syntax error"); pos != std::string::npos)
            what = what.substr(pos);
        error = AtLine(text, builder.failedAt_ > 0 ? builder.failedAt_ - 1 : 0) + what;
    } else {
        // Well-formed text the library still refuses, such as a number beyond any double.
        error = builder.what_;
        if (const auto pos = error.find("] "); pos != std::string::npos) error.erase(0, pos + 2);
    }
    return false;
}

std::string ToJson(const Value& value, int indent) {
    // Text that is not UTF-8 is written with replacement characters instead of throwing.
    return ToNlohmann(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "'";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

}  // namespace engine
