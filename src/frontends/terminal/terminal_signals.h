// How the game in a terminal learns that it must end: a signal (TERM, INT, HUP, QUIT) or the end of
// the terminal's input. Either way the frontend ends the game from its next call, so that the
// terminal is restored on the way out.
#pragma once

namespace wren {

// Catches the stop signals: each is only noted here. A signal that was ignored when the game
// started stays ignored (SIGHUP under nohup, SIGINT and SIGQUIT in a background job).
void CatchStopSignals();
// Gives the stop signals back the handling they had before.
void ReleaseStopSignals();
// The stop signal noted so far, or 0.
int StopSignal();

// Notes SIGCONT, which a game stopped with Ctrl-Z (or SIGSTOP) gets when it is taken up again, and
// gives SIGCONT back the handling it had before.
void CatchContinueSignal();
void ReleaseContinueSignal();
// Whether SIGCONT came since the last call: the terminal was someone else's meanwhile.
bool TakeContinued();

// True when no key can ever come from the terminal on `fd` again: it was hung up or closed, so a
// read gives an end of file or an error at once, and waiting for keys would spin.
bool TerminalInputEnded(int fd);

}  // namespace wren
