#pragma once
// Reads deploy/firebase/database.rules.json and answers, as the cloud
// database would, whether a player may read a node or write a value. It
// knows exactly the expressions the file uses: auth != null, auth.uid,
// $ variables, newData with val(), isString(), isNumber(), isBoolean(),
// exists(), hasChildren([...]), hasChild('x'), child('x'), a text's
// .length, the comparisons, &&, || and !. Anything else throws, so a rule
// that needs more of the language fails its test instead of passing by
// accident.
//
// A write is allowed when a ".write" on the path (or above it) holds, and
// every ".validate" of the written value's nodes holds; a node whose key has
// no rule but a "$" sibling takes that one. Removals skip ".validate", as
// the database does. A member of null (auth.uid when signed out) is null:
// the database fails such a rule, and every rule here compares it with a
// value that is never null.

#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cloudtest {

using Json = nlohmann::json;

class RulesEvaluator {
 public:
  static RulesEvaluator FromFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return RulesEvaluator(Json::parse(text.str()));
  }
  explicit RulesEvaluator(Json document) : mRules(std::move(document).at("rules")) {}

  // `uid` empty: not signed in.
  bool CanRead(const std::vector<std::string>& path, const std::string& uid) const {
    return Granted(".read", path, uid, Json());
  }
  bool CanWrite(const std::vector<std::string>& path, const std::string& uid, const Json& newData) const {
    if (!Granted(".write", path, uid, newData)) return false;
    if (newData.is_null()) return true;
    Variables vars;
    const Json* node = Descend(path, vars);
    return node == nullptr || Validates(*node, newData, uid, vars);
  }
  // The members listed in ".indexOn" at `path`.
  std::vector<std::string> IndexesAt(const std::vector<std::string>& path) const {
    Variables vars;
    const Json* node = Descend(path, vars);
    if (node == nullptr || !node->contains(".indexOn")) return {};
    const Json& index = (*node)[".indexOn"];
    if (index.is_string()) return {index.get<std::string>()};
    return index.get<std::vector<std::string>>();
  }

 private:
  using Variables = std::map<std::string, std::string>;

  // The rule node for `key` under `node`: the key itself, or a "$" wildcard (bound in vars).
  static const Json* ChildRule(const Json& node, const std::string& key, Variables& vars) {
    if (!node.is_object()) return nullptr;
    if (const auto found = node.find(key); found != node.end()) return &*found;
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!it.key().empty() && it.key()[0] == '$') {
        vars[it.key()] = key;
        return &it.value();
      }
    return nullptr;
  }
  const Json* Descend(const std::vector<std::string>& path, Variables& vars) const {
    const Json* node = &mRules;
    for (const std::string& key : path) {
      node = ChildRule(*node, key, vars);
      if (node == nullptr) return nullptr;
    }
    return node;
  }
  bool Granted(const char* kind, const std::vector<std::string>& path, const std::string& uid,
               const Json& newData) const {
    Variables vars;
    const Json* node = &mRules;
    for (std::size_t depth = 0;; ++depth) {
      if (node->contains(kind) && Holds((*node)[kind], uid, vars, newData)) return true;
      if (depth == path.size()) return false;
      node = ChildRule(*node, path[depth], vars);
      if (node == nullptr) return false;
    }
  }
  bool Validates(const Json& rule, const Json& data, const std::string& uid, Variables vars) const {
    if (data.is_null()) return true;
    if (rule.contains(".validate") && !Holds(rule[".validate"], uid, vars, data)) return false;
    if (!data.is_object()) return true;
    for (auto it = data.begin(); it != data.end(); ++it) {
      Variables childVars = vars;
      const Json* child = ChildRule(rule, it.key(), childVars);
      if (child != nullptr && !Validates(*child, it.value(), uid, childVars)) return false;
    }
    return true;
  }
  bool Holds(const Json& rule, const std::string& uid, const Variables& vars, const Json& newData) const {
    if (rule.is_boolean()) return rule.get<bool>();
    Expression expression(rule.get<std::string>(), uid, vars, newData);
    return expression.Evaluate();
  }

  // One rule expression, parsed and evaluated in one pass.
  class Expression {
   public:
    Expression(std::string text, const std::string& uid, const Variables& vars, const Json& newData)
        : mText(std::move(text)), mUid(uid), mVars(vars), mNewData(newData) {}

    bool Evaluate() {
      const Value result = Or();
      Skip();
      if (mAt != mText.size()) Fail("unexpected text");
      if (!result.json.is_boolean()) Fail("not a boolean");
      return result.json.get<bool>();
    }

   private:
    struct Value {
      Json json;
      const Json* snapshot = nullptr;  // newData or a child of it
    };

    [[noreturn]] void Fail(const std::string& why) const {
      throw std::runtime_error("rule \"" + mText + "\": " + why + " at " + std::to_string(mAt));
    }
    void Skip() {
      while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt]))) ++mAt;
    }
    bool Take(const std::string& token) {
      Skip();
      if (mText.compare(mAt, token.size(), token) != 0) return false;
      mAt += token.size();
      return true;
    }
    std::string Name() {
      Skip();
      const std::size_t start = mAt;
      while (mAt < mText.size() &&
             (std::isalnum(static_cast<unsigned char>(mText[mAt])) || mText[mAt] == '_' || mText[mAt] == '$'))
        ++mAt;
      if (start == mAt) Fail("a name was expected");
      return mText.substr(start, mAt - start);
    }
    static bool Truth(const Value& v) { return v.json.is_boolean() && v.json.get<bool>(); }

    Value Or() {
      Value left = And();
      while (Take("||")) {
        const Value right = And();
        left = {Truth(left) || Truth(right)};
      }
      return left;
    }
    Value And() {
      Value left = Comparison();
      while (Take("&&")) {
        const Value right = Comparison();
        left = {Truth(left) && Truth(right)};
      }
      return left;
    }
    Value Comparison() {
      const Value left = Unary();
      for (const char* op : {"===", "!==", "==", "!=", "<=", ">=", "<", ">"}) {
        if (!Take(op)) continue;
        const Value right = Unary();
        const std::string o = op;
        const Json& a = left.json;
        const Json& b = right.json;
        if (o == "===" || o == "==") return {a == b};
        if (o == "!==" || o == "!=") return {a != b};
        if (!a.is_number() || !b.is_number()) return {false};
        const double x = a.get<double>(), y = b.get<double>();
        if (o == "<=") return {x <= y};
        if (o == ">=") return {x >= y};
        if (o == "<") return {x < y};
        return {x > y};
      }
      return left;
    }
    Value Unary() {
      if (Take("!")) return {!Truth(Unary())};
      return Postfix(Primary());
    }
    Value Primary() {
      Skip();
      if (Take("(")) {
        Value inner = Or();
        if (!Take(")")) Fail("')' expected");
        return inner;
      }
      if (Take("[")) {
        Json list = Json::array();
        if (!Take("]")) {
          do list.push_back(Primary().json);
          while (Take(","));
          if (!Take("]")) Fail("']' expected");
        }
        return {list};
      }
      if (mAt < mText.size() && (mText[mAt] == '\'' || mText[mAt] == '"')) {
        const char quote = mText[mAt++];
        const std::size_t end = mText.find(quote, mAt);
        if (end == std::string::npos) Fail("unterminated text");
        Value text{mText.substr(mAt, end - mAt)};
        mAt = end + 1;
        return text;
      }
      if (mAt < mText.size() && (std::isdigit(static_cast<unsigned char>(mText[mAt])) || mText[mAt] == '-')) {
        std::size_t used = 0;
        const double number = std::stod(mText.substr(mAt), &used);
        mAt += used;
        return {number};
      }
      const std::string name = Name();
      if (name == "true") return {true};
      if (name == "false") return {false};
      if (name == "null") return {nullptr};
      if (name == "auth") return {mUid.empty() ? Json() : Json{{"uid", mUid}}};
      if (name == "newData") return {Json(), &mNewData};
      if (name[0] == '$') {
        const auto found = mVars.find(name);
        if (found == mVars.end()) Fail("unbound " + name);
        return {found->second};
      }
      Fail("unknown name " + name);
    }
    std::vector<Json> Arguments() {
      std::vector<Json> arguments;
      if (Take(")")) return arguments;
      do arguments.push_back(Or().json);
      while (Take(","));
      if (!Take(")")) Fail("')' expected");
      return arguments;
    }
    Value Postfix(Value value) {
      while (Take(".")) {
        const std::string member = Name();
        if (Take("(")) {
          const std::vector<Json> arguments = Arguments();
          value = Call(value, member, arguments);
        } else if (member == "length" && value.json.is_string()) {
          value = {static_cast<double>(value.json.get<std::string>().size())};
        } else if (!value.snapshot && value.json.is_object() && value.json.contains(member)) {
          value = {value.json[member]};
        } else if (!value.snapshot && value.json.is_null()) {
          value = {Json()};  // the database makes such a rule fail; null compares unequal to all but null
        } else {
          Fail("unknown member " + member);
        }
      }
      return value;
    }
    Value Call(const Value& on, const std::string& method, const std::vector<Json>& arguments) {
      if (on.snapshot == nullptr) Fail(method + "() on a plain value");
      const Json& node = *on.snapshot;
      if (method == "val") return {node};
      if (method == "exists") return {!node.is_null()};
      if (method == "isString") return {node.is_string()};
      if (method == "isNumber") return {node.is_number()};
      if (method == "isBoolean") return {node.is_boolean()};
      if (method == "hasChild") return {node.is_object() && node.contains(arguments.at(0).get<std::string>())};
      if (method == "hasChildren") {
        if (!node.is_object() || node.empty()) return {false};
        if (arguments.empty()) return {true};
        for (const Json& key : arguments.at(0))
          if (!node.contains(key.get<std::string>())) return {false};
        return {true};
      }
      if (method == "child") {
        const std::string key = arguments.at(0).get<std::string>();
        static const Json kNull;
        return {Json(), node.is_object() && node.contains(key) ? &node[key] : &kNull};
      }
      Fail("unknown method " + method);
    }

    std::string mText;
    std::size_t mAt = 0;
    const std::string& mUid;
    const Variables& mVars;
    const Json& mNewData;
  };

  Json mRules;
};

}  // namespace cloudtest
