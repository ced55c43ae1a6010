#pragma once

class QWidget;

// What assistive technology sees of the layer's controls: a list as a list of rows, radio
// buttons as radio buttons, pictures as pictures, frames as groups or separators, and a number
// shown under a caption by that caption with the number as its value. Installed once, by the
// application.
void InstallControlAccessibility();

// A number shown under a caption has changed: assistive technology hears the new value.
void ValueShown(QWidget* display);
