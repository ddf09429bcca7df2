#include "lists/ui/ListenUi.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace kalvoran {
namespace {

// The file counts a line break as two characters (CR LF); the field shows one.
TEST(ListenUi, CommentFieldKeepsToTheFileFieldsLength) {
    struct Case {
        const char* typed;
        const char* kept;
    } const cases[] = {
        {"abcde", "abcde"},  // exactly the field
        {"abcdef", "abcde"}, // one too many
        {"ab\ncd", "ab\nc"}, // the break counts two
        {"abcd\nx", "abcd"}, // a break that does not fit whole goes
        {"a\nb\nc", "a\nb"}, // two breaks, four of the five
    };
    for (const Case& c : cases) {
        QPlainTextEdit field;
        LimitCrLfLength(&field, 5);
        field.setPlainText(QString::fromLatin1(c.typed));
        EXPECT_EQ(field.toPlainText(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

} // namespace
} // namespace kalvoran
