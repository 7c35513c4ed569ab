#pragma once
// Settings of GTK itself, for this program only.
class wxWindow;

// GTK's own animations off: a job that enables and disables thirty controls
// at once would have each state change faded for a fifth of a second, the
// window redrawn (by the processor) at the frame rate all the while and a
// key press left waiting behind it.
void zonderAnimaties();

// Scroll bars that are always there when the content is larger than the
// window, not overlays that show only while the pointer moves: a window
// smaller than its layout otherwise looks cut off.
void vasteSchuifbalken(wxWindow* venster);
