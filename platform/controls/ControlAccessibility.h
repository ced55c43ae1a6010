#pragma once

class QWidget;

// What assistive technology sees of the layer's controls: a list as a list of rows, radio
// buttons as radio buttons, pictures as pictures, frames as groups or separators, and a number
// shown under a caption by that caption and the number. Installed once, by the application.
void InstallControlAccessibility();

// A number shown under a caption has changed: its name changes with it.
void ValueShown(QWidget* display);
