#pragma once

#include <QString>

#include <string>
#include <string_view>

// The program's texts are Latin-1, a character a byte, as its resources and buffers hold them.
inline QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToLatin1(const QString& text) { return text.toLatin1().toStdString(); }
