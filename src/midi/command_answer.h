#pragma once

#include <concepts>
#include <string>
#include <utility>
#include <variant>

namespace zandiro {

// What a MIDI command answers: a value, or the error text it failed with.
// The texts come from the MIDI layer and are passed on unchanged.
template <class Value = std::monostate>
class CommandAnswer {
 public:
  CommandAnswer() requires std::default_initializable<Value>
  = default;
  CommandAnswer(Value value) : result(std::in_place_index<0>, std::move(value)) {}

  static CommandAnswer failure(std::string text) { return CommandAnswer(Failed{std::move(text)}); }

  bool ok() const { return result.index() == 0; }
  const Value& value() const& { return std::get<0>(result); }
  Value& value() & { return std::get<0>(result); }
  Value&& value() && { return std::get<0>(std::move(result)); }
  const std::string& error() const { return std::get<1>(result).text; }

 private:
  struct Failed {
    std::string text;
  };
  explicit CommandAnswer(Failed failed) : result(std::in_place_index<1>, std::move(failed)) {}

  std::variant<Value, Failed> result;
};

}  // namespace zandiro
