// Start-up, the message loop and the end of the run, after the application object has been
// initialised: the splash window until its timer's first tick, the four windows created in
// their fixed order, the splash window gone, the message loop until the main window closes,
// the windows destroyed.
#pragma once

// The four windows in their fixed order: the sector-names window first, so it is the main
// window. The program and every test that needs the windows create them by this.
void CreateForms();

// The program always waits kSplashInterval; tests wait less. Returns the exit code, 0.
int RunProgram(int splashInterval);
