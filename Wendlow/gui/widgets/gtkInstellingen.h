#pragma once
// Settings of GTK itself, for this program only.

// GTK's own animations off: a job that enables and disables thirty controls
// at once would have each state change faded for a fifth of a second, the
// window redrawn (by the processor) at the frame rate all the while and a
// key press left waiting behind it.
void zonderAnimaties();
