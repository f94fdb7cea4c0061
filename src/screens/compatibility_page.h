#pragma once

namespace lorvane {

class AppShell;

// Opens the compatibility analysis on top of the shell.
void openCompatibilityAnalysis(AppShell& shell);

} // namespace lorvane
