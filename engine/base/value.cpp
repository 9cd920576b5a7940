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

Value FromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return {};
        case Json::value_t::boolean:
            return j.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return j.get<double>();
        case Json::value_t::string:
            return j.get<std::string>();
        case Json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(FromJson(e));
            return a;
        }
        case Json::value_t::object: {
            Value::Object o;
            o.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), FromJson(*it));
            return o;
        }
        default:
            return {};
    }
}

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
    try {
        out = FromJson(Json::parse(text.begin(), text.end()));
        return true;
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        if (const auto pos = what.find("syntax error"); pos != std::string::npos)
            what = what.substr(pos);
        error = AtLine(text, e.byte > 0 ? e.byte - 1 : 0) + what;
        return false;
    } catch (const Json::exception& e) {
        // Well-formed text the library still refuses, such as a number beyond any double.
        error = e.what();
        if (const auto pos = error.find("] "); pos != std::string::npos) error.erase(0, pos + 2);
        return false;
    }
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
