#pragma once

#include "Random.h"

// Every draw comes from the source while the scope lasts.
class DrawScope {
public:
    explicit DrawScope(DrawSource& source) { SetDrawSource(&source); }
    ~DrawScope() { SetDrawSource(nullptr); }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
};
