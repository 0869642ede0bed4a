/*
 * Owns the coroutine frames of started routines and resumes each one when its wait is over. Start
 * runs a routine at once up to its first wait; the wait calls Suspend, which stores a WaitSpec in
 * the coroutine's promise, and a later pass tests that spec and resumes the routine. Finish and
 * Kill mark an entry as ended, and Compact erases it once no routine is on the call stack, so
 * Entry pointers stay valid while bodies run.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

namespace detail {
void SuspendOn(Routine::Handle h, WaitSpec spec) { World::Current().routines().Suspend(h, std::move(spec)); }
uint64_t StartNested(Routine::Handle parent, Routine&& child) {
  return World::Current().routines().StartNested(parent, std::move(child));
}
bool RoutineRunning(uint64_t id) {
  World* w = World::CurrentOrNull();
  return w && w->routines().Running(id);
}
bool RoutineStopped(Routine::Handle h) {
  World* w = World::CurrentOrNull();
  return w && w->routines().Stopped(h);
}
}  // namespace detail

bool RoutineHandle::Running() const { return detail::RoutineRunning(id_); }

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  if (id == 0) return nullptr;
  // Entries stay sorted by id; binary search.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::FindByHandle(Routine::Handle h) const { return Find(h.promise().id); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, const std::string& name) {
  if (!owner || !owner->gameObject()->activeInHierarchy()) {
    Log::Error("StartCoroutine: " + std::string(owner ? owner->gameObject()->name : "?") +
               " is inactive; the routine does not run");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto e = std::make_unique<Entry>();
  // Ids only grow and entries are appended, which keeps the list sorted for Find; 0 is left free
  // to mean no routine.
  e->id = nextId_++;
  e->handle = h;
  e->owner = owner;
  e->ownerLife = owner->lifeToken();
  e->name = name;
  // Must be set before Resume: the waits inside the body find their entry through this id.
  h.promise().id = e->id;
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  uint64_t id = raw->id;
  Resume(raw);
  return RoutineHandle{id};
}

uint64_t RoutineScheduler::StartNested(Routine::Handle parent, Routine child) {
  Entry* p = FindByHandle(parent);
  // A parent stopped by its own body starts no child. The 0 returned counts as not running, and
  // Stopped then keeps the parent suspended.
  if (!p || p->killed) return 0;
  return Start(p->owner, std::move(child), "").id();
}

bool RoutineScheduler::Stopped(Routine::Handle h) const {
  Entry* e = FindByHandle(h);
  return e && e->killed;
}

bool RoutineScheduler::Running(uint64_t id) const {
  Entry* e = Find(id);
  return e && !e->finished;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitSpec spec) {
  const Clock& c = world_.clock();
  spec.frame = c.frameCount;
  spec.pass = pass_;
  // The wait passes a duration; here it becomes a clock time, so 2 seconds asked for at time 10
  // gives target 12.
  if (spec.kind == WaitKind::Seconds) spec.target = c.time + spec.target;
  if (spec.kind == WaitKind::Realtime) spec.target = c.unscaledTime + spec.target;
  h.promise().wait = std::move(spec);
}

void RoutineScheduler::Resume(Entry* e) {
  uint64_t id = e->id;
  e->handle.promise().wait = WaitSpec{};
  e->running = true;
  ++depth_;
  e->handle.resume();
  --depth_;
  // `entries_` may have grown (and moved its storage): look the entry up again.
  e = Find(id);
  e->running = false;
  // The body was stopped while it ran. Kill could not destroy a running frame, so that happens
  // here, now that it has suspended or ended.
  if (e->killed) {
    if (e->handle) e->handle.destroy();
    e->handle = {};
  } else if (e->handle.done()) {
    Finish(e);
  }
}

void RoutineScheduler::Finish(Entry* e) {
  uint64_t id = e->id;
  e->finished = true;
  e->handle.destroy();
  e->handle = {};
  // A routine waiting for this one resumes straight away, as a nested call returns.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry* w = entries_[i].get();
    if (w->finished || w->running || !w->handle) continue;
    const WaitSpec& spec = w->handle.promise().wait;
    if (spec.kind == WaitKind::Routine && spec.routineId == id) {
      if (w->ownerLife->alive)
        Resume(w);
      else
        Kill(w);
    }
  }
  (void)id;
}

void RoutineScheduler::Kill(Entry* e) {
  if (e->finished) return;
  // Marking it finished makes Running false, but waiters are not resumed from here; the next frame
  // pass picks them up.
  e->finished = true;
  e->killed = true;
  if (!e->running && e->handle) {
    e->handle.destroy();
    e->handle = {};
  }
}

void RoutineScheduler::Stop(uint64_t id) {
  if (Entry* e = Find(id)) Kill(e);
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
  if (name.empty()) return;  // unnamed routines (nested ones too) were not started by a name
  for (auto& e : entries_)
    if (e->owner == owner && e->name == name) Kill(e.get());
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) Kill(e.get());
}

size_t RoutineScheduler::CountRunning() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; }));
}

struct RoutineDue {
  static bool Frame(const RoutineScheduler::Entry&, const WaitSpec& w, RoutineScheduler& s) {
    const Clock& c = s.world_.clock();
    bool later = w.frame < c.frameCount;
    switch (w.kind) {
      case WaitKind::NextFrame:
        return later;
      case WaitKind::Seconds:
        return later && c.frameTimeScale > 0.0f && c.time + 1e-9 >= w.target;
      case WaitKind::Realtime:
        return later && c.unscaledTime + 1e-9 >= w.target;
      case WaitKind::Condition:
        return later && (!w.condition || w.condition());
      case WaitKind::Routine:
        // No test for a later frame, so a waiter can go on in the same frame in which the other
        // routine was stopped.
        return !s.Running(w.routineId);
      default:
        return false;
    }
  }
  static bool EndOfFrame(const RoutineScheduler::Entry&, const WaitSpec& w, RoutineScheduler&) {
    return w.kind == WaitKind::EndOfFrame;
  }
  static bool Fixed(const RoutineScheduler::Entry&, const WaitSpec& w, RoutineScheduler&) {
    // Frames are not compared, since the pass number alone keeps a routine that waits again from
    // running twice in one pass.
    return w.kind == WaitKind::FixedStep;
  }
};

void RoutineScheduler::RunPass(bool (*due)(const Entry&, const WaitSpec&, RoutineScheduler&)) {
  uint64_t pass = ++pass_;
  // Only routines that were waiting before this pass began take part in it.
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->finished || e->running || !e->handle) continue;
    if (!e->ownerLife->alive) {
      Kill(e);
      continue;
    }
    const WaitSpec& w = e->handle.promise().wait;
    // A wait begun during pass 5 is stamped 5 and is skipped until pass 6. Kind None means the
    // routine suspended without a wait to fulfil.
    if (w.pass >= pass || w.kind == WaitKind::None) continue;
    if (due(*e, w, *this)) Resume(e);
  }
  Compact();
}

void RoutineScheduler::RunFramePass() { RunPass(&RoutineDue::Frame); }
void RoutineScheduler::RunEndOfFramePass() { RunPass(&RoutineDue::EndOfFrame); }
void RoutineScheduler::RunFixedPass() { RunPass(&RoutineDue::Fixed); }

void RoutineScheduler::Compact() {
  // Inside a routine body, Resume and Finish further up the stack still use their entries, so
  // erasing waits for an outermost pass.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

}  // namespace platform
