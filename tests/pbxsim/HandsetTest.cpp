/*
 * Plays the computer's side of the phone book transfer with a simulated handset, feeding it text
 * and comparing the text it returns. READ starts a new book, Entry lines fill it and END puts it
 * in place of the old one; WRITE makes the handset send its own book. The handset keeps its state
 * between calls of Say, so the lines must come in that order.
 */
#include <gtest/gtest.h>

#include "pbxsim/Handset.h"

namespace kalvoran::pbxsim {
namespace {

struct Phone {
    Scenario s;
    std::string out;
    std::unique_ptr<Handset> h;
    explicit Phone(const std::string& text) {
        std::string error;
        EXPECT_TRUE(ParseScenario(text, s, error)) << error;
        h = std::make_unique<Handset>(s, [this](const std::string& b) { out += b; });
    }
    std::string Say(const std::string& bytes) {
        out.clear();
        h->OnBytes(bytes);
        return out;
    }
};

TEST(PbxsimHandset, TakesANewPhoneBookEntryByEntry) {
    Phone p("handset Alt = 0301\n");
    EXPECT_EQ(p.Say("READ\r\n"), "Directory\r\nReady\r\n");
    // Müller,Jörg in the telephone's characters: ü = 0x7E, ö = 0x7C.
    EXPECT_EQ(p.Say("Entry:M\x7Eller,J\x7Crg\t08912345\r\n"), "Ready\r\n");
    // An entry may arrive in pieces; the handset answers only once the line feed is there.
    EXPECT_EQ(p.Say("Entry:[Sch{fer]\t0171\r"), ""); // the line is not complete yet
    EXPECT_EQ(p.Say("\n"), "Ready\r\n");
    EXPECT_EQ(p.Say("END\r\n"), "\r\n");
    ASSERT_EQ(p.h->Book().size(), 2u);
    EXPECT_EQ(p.h->Book()[0].name, "M\xFCller,J\xF6rg");
    EXPECT_EQ(p.h->Book()[0].number, "08912345");
    // The literal is split because "fe" would otherwise be read as further hex digits of \xE4.
    EXPECT_EQ(p.h->Book()[1].name, "\xC4Sch\xE4"
                                   "fer]"); // "]" is no code of the telephone
}

TEST(PbxsimHandset, EndRightAfterTheDirectoryEmptiesThePhoneBook) {
    Phone p("handset Alt = 0301\n");
    p.Say("READ\r\n");
    EXPECT_EQ(p.Say("END\r\n"), "\r\n");
    EXPECT_TRUE(p.h->Book().empty());
    EXPECT_EQ(p.Say("END\r\n"), ""); // a late END changes nothing
}

TEST(PbxsimHandset, SendsItsPhoneBookInItsOwnCharacters) {
    Phone p("handset Müller,Jörg = 08912345\nhandset [Notdienst] = 110\n");
    // A real bracket goes out as 0xFA or 0xFC, since the code of "[" stands for Ä in the
    // telephone.
    EXPECT_EQ(p.Say("WRITE\r\n"),
              "Directory\r\nM\x7Eller,J\x7Crg\t08912345\r\n\xFANotdienst\xFC\t110\r\n\r\n");
}

TEST(PbxsimHandset, NotReadyAndAckByteVariants) {
    Phone notReady("handset-ready no\n");
    EXPECT_EQ(notReady.Say("READ\r\n"), "Ready\r\n");
    EXPECT_EQ(notReady.Say("WRITE\r\n"), "Ready\r\n");
    Phone ack("handset-ack yes\n");
    // The byte 0x06 takes the place of the Ready line; the Directory line stays.
    EXPECT_EQ(ack.Say("READ\r\n"), "Directory\r\n\x06");
    EXPECT_EQ(ack.Say("Entry:A\t1\r\n"), "\x06");
}

} // namespace
} // namespace kalvoran::pbxsim
