/*
 * Checks the conversion between Windows-1252 strings and QString in both directions.
 */
#include "base/ui/QtText.h"

#include <gtest/gtest.h>

namespace kalvoran {
namespace {

TEST(QtText, CrossesTheUiBoundary) {
    const std::string cp = "Geb\xFChren \x80 \x84"
                           "Gr\xFC\xDF"
                           "e\x93";
    const QString q = ToQString(cp);
    EXPECT_EQ(q, QString::fromUtf8("Geb\xC3\xBChren \xE2\x82\xAC \xE2\x80\x9EGr\xC3\xBC\xC3\x9F"
                                   "e\xE2\x80\x9C"));
    EXPECT_EQ(FromQString(q), cp);
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The emoji takes two UTF-16 units in a QString but must give one question mark, not two.
    EXPECT_EQ(FromQString(QString::fromUtf8("\xCE\xA9-\xF0\x9F\x98\x80-x")), "?-?-x");
}

} // namespace
} // namespace kalvoran
