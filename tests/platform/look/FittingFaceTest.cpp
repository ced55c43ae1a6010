#include "EraLook.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace {

// The size a plain search from the top down finds.
int SizeByEverySize(QFont face, const QString& text, int width, int smallest) {
    while (face.pixelSize() > smallest && QFontMetrics(face).horizontalAdvance(text) > width)
        face.setPixelSize(face.pixelSize() - 1);
    return face.pixelSize();
}

// Every width near each size's edge, in the buttons' face and in the list's, which spaces its
// text apart.
TEST(FittingFace, FindsTheSizeThatTryingEverySizeFinds) {
    for (const QFont& face : {EraLook::ButtonWordFont(13), EraLook::ListFont()}) {
        for (const QString& text : {QStringLiteral("Cancel"), QStringLiteral("4294967295"),
                                    QStringLiteral("    Value         Category")}) {
            for (int width = -1; width < 260; ++width) {
                EXPECT_EQ(EraLook::FittingFace(face, text, width, 6).pixelSize(),
                          SizeByEverySize(face, text, width, 6))
                    << text.toStdString() << " in " << width << " spaced " << face.wordSpacing();
            }
        }
    }
    EXPECT_EQ(EraLook::FittingFace(EraLook::ButtonWordFont(5), QStringLiteral("Cancel"), 1, 6)
                  .pixelSize(),
              5);
}

} // namespace
