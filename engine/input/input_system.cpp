/*
 * Turns the world's queued pointer and wheel events into one frame's touches, mouse buttons and
 * wheel movement, and answers the static Input calls from that state. Those calls go through
 * State(), which polls the current world before reading. Fingers and the real mouse are tracked
 * separately; events a track refuses wait in waiting_ for the next poll, and the mouse flags are
 * derived last, once the tracks are settled.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/input/input.h"

namespace qv {

void InputSystem::Input(World& world) { Poll(world); }

void InputSystem::Poll(World& world) {
  // A second pass in the same frame would call BeginFrame again and turn Began into Stationary. As
  // polledFrame_ starts at 0, nothing is built while the world's frame is 0.
  if (polledFrame_ == world.frame()) return;
  polledFrame_ = world.frame();

  // Events held back earlier go first, so they keep their place before newer ones. Emptying
  // waiting_ here lets the loop below refill it.
  std::vector<PointerEvent> events = std::exchange(waiting_, {});
  for (const PointerEvent& e : world.TakePointerEvents()) events.push_back(e);

  wheelNotches_ = {};
  for (const WheelEvent& e : world.TakeWheelEvents()) {
    wheelNotches_ += e.notches;
    wheelPosition_ = e.pixel;
  }

  touches_.BeginFrame();
  mouse_.BeginFrame();
  // This has to follow BeginFrame, which removes lifted touches: the primary finger stays set
  // during the frame it lifts, so the mouse can read as up.
  if (primaryFinger_ && !touches_.Find(*primaryFinger_)) primaryFinger_.reset();

  // Once one event of a pointer waits, its later events wait too, so their order is kept.
  std::vector<int> waitingFingers;
  bool mouseWaits = false;
  for (const PointerEvent& e : events) {
    if (e.mouse) {
      if (mouseWaits || !mouse_.Apply(e.type, kMousePointerId, e.pixel)) {
        mouseWaits = true;
        waiting_.push_back(e);
      } else if (e.type != PointerEvent::Type::Cancel) {
        mousePosition_ = e.pixel;  // hovering moves the mouse too
      }
      continue;
    }
    const bool fingerWaits = std::find(waitingFingers.begin(), waitingFingers.end(), e.finger) != waitingFingers.end();
    // Counted before Apply, because a Down that is applied adds itself to the count.
    const int heldBefore = touches_.HeldCount();
    if (fingerWaits || !touches_.Apply(e.type, e.finger, e.pixel)) {
      if (!fingerWaits) waitingFingers.push_back(e.finger);
      waiting_.push_back(e);
      continue;
    }
    // If finger 4 lifts and finger 5 lands in the same frame, nothing is held but 4 is still
    // primary, so 5 does not take over the mouse.
    if (e.type == PointerEvent::Type::Down && heldBefore == 0 && !primaryFinger_) primaryFinger_ = e.finger;
  }
  DeriveMouseState();
}

// The real button wins over the finger. With neither present the flags clear but mousePosition_
// keeps its last value.
void InputSystem::DeriveMouseState() {
  const Touch* button = mouse_.Find(kMousePointerId);
  if (!button && Input::simulateMouseWithTouches && primaryFinger_) button = touches_.Find(*primaryFinger_);
  if (!button) {
    mouseDown_ = mouseHeld_ = mouseUp_ = false;
    return;
  }
  mouseDown_ = button->phase == TouchPhase::Began;
  mouseUp_ = IsFinished(button->phase);
  mouseHeld_ = !mouseUp_;
  mousePosition_ = button->position;
}

std::vector<Touch> InputSystem::pointers() const {
  std::vector<Touch> out = touches_.touches();
  if (const Touch* m = mouse_.Find(kMousePointerId)) out.push_back(*m);
  return out;
}

// ---------------------------------------------------------------- the static calls

namespace {
// Returns null when there is no current world; the callers then answer with zero, false or a
// default touch.
InputSystem* State() {
  World* world = World::current;
  if (!world) return nullptr;
  InputSystem& system = world->GetSystem<InputSystem>();
  system.Poll(*world);
  return &system;
}
}  // namespace

int Input::touchCount() {
  const InputSystem* s = State();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = State();
  if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return {};
  return s->touches()[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = State();
  return button == 0 && s && s->mouseButtonDown();
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = State();
  return button == 0 && s && s->mouseButtonHeld();
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = State();
  return button == 0 && s && s->mouseButtonUp();
}

Vector2 Input::mouseScrollDelta() {
  const InputSystem* s = State();
  return s ? s->mouseScrollDelta() : Vector2{};
}

Vector3 Input::mousePosition() {
  const InputSystem* s = State();
  return s ? Vector3(s->mousePosition()) : Vector3::zero();
}

}  // namespace qv
