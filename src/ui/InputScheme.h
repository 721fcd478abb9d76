#pragma once

// How the player drives the widgets; text lookups prefer " Mobile" or " Controller" variants of a key.
enum class ControlScheme { Mouse, Touch, Controller };

class InputScheme {
public:
    // The desktop is driven by the mouse.
    static inline ControlScheme current = ControlScheme::Mouse;
};
