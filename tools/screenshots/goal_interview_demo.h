#pragma once

namespace lorvane {

class AppDatabase;

// Goals and interview answers for the pictures of the goal list and the interview: the demo
// journal brings one goal and no answers. Adds them once per store.
void addGoalAndInterviewDemo(AppDatabase& store);

} // namespace lorvane
