#pragma once
// Screens hand control to each other through a trampoline: a screen is a function that runs until
// it is done and returns the next screen; RunSteps loops over them. Nothing nests, so nothing grows
// with the number of passes through a cycle of screens. Each subsystem runs its screens over its
// own context type.
namespace fl {

template <class Context>
struct Step {
  Step (*run)(Context&) = nullptr;  // nullptr: this chain of screens is over
};

template <class Context>
void RunSteps(Context& context, Step<Context> next) {
  while (next.run != nullptr) next = next.run(context);
}

}  // namespace fl
