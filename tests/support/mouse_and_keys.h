// A frontend with a keyboard and a mouse that a test drives: keys, pointer events and wakes reach
// the console in the order given, and the run ends, as a headless one does, once they are used up.
#pragma once

#include <deque>
#include <string>
#include <thread>
#include <variant>

#include "platform/frontend.h"

namespace wren::test {

class MouseAndKeys final : public Frontend {
 public:
  void Type(const std::string& keys) {
    for (const char ch : keys) inputs_.push_back(Key::Char(static_cast<uint8_t>(ch)));
  }
  // The pointer over pixel (x, y) of the active display.
  void Point(PointerEvent::Kind kind, PointerEvent::Button button, int x, int y, bool shift = false) {
    inputs_.push_back(PointerEvent{kind, button, shift, x, y});
  }

  // News, which ends a wait for keys that found none before it. The test's own wakes take their
  // place among the inputs; those of other threads (the editor's search) have nothing to end,
  // since the inputs never keep anyone waiting.
  void Wake() override {
    if (std::this_thread::get_id() == owner_) inputs_.push_back(Woken{});
  }

  void Present(const Screen&) override {}
  bool CollectKeys(std::deque<Key>& queue, bool) override {
    const size_t before = queue.size();
    while (!inputs_.empty() && std::holds_alternative<Key>(inputs_.front())) {
      queue.push_back(std::get<Key>(inputs_.front()));
      inputs_.pop_front();
    }
    if (queue.size() == before && !inputs_.empty() && std::holds_alternative<Woken>(inputs_.front())) {
      inputs_.pop_front();
      return true;
    }
    return !inputs_.empty();
  }
  void CollectPointer(std::deque<PointerEvent>& queue) override {
    pointer_on = true;
    while (!inputs_.empty() && std::holds_alternative<PointerEvent>(inputs_.front())) {
      queue.push_back(std::get<PointerEvent>(inputs_.front()));
      inputs_.pop_front();
    }
  }
  void Sleep(double) override {}
  void Sound(const Note&) override {}

  bool pointer_on = false;  // the console asked for pointer events

 private:
  struct Woken {};
  const std::thread::id owner_ = std::this_thread::get_id();
  std::deque<std::variant<Key, PointerEvent, Woken>> inputs_;
};

}  // namespace wren::test
