#pragma once
// The full-size US computer keyboard used for key assignment: a grey base ("back") and 104 key
// caps, each a layer whose id names the key ("k" and its HID usage, "m" and its modifier bit in
// hexadecimal, "m9" for the menu key) and whose label holds its caption.

#include "artwork/KMArtwork.h"

KMArtwork keyboardArtwork();
