/*
 * Holds the built-in demo scenario as text in the scenario format and hands out a reference to one
 * shared string.
 */
#include "pbxsim/Scenario.h"

namespace kalvoran::pbxsim {

// A small Munich tax office with two networked exchanges: six analogue
// telephones, a door intercom and four ISDN telephones on exchange A, the
// branch office on exchange B.
const std::string& DemoScenarioText() {
    // Everything between the raw string's delimiters is data, line breaks and # lines included, so
    // notes for maintainers belong outside it. Counting 2026-11-02 as day one, day 42 is
    // 2026-12-13; the hand-written charges and calls of 2026-12-14 lie one day later. They bring
    // in cases such as the number privat, a tln of FF and an empty number.
    static const std::string text = R"(# pbxsim demo: Steuerkanzlei Huber & Partner, Muenchen
generation 3
seed 1998
from 2026-11-02
days 42
version ORMALIX 6 V3.12 vom 14.09.2026
release-code 1234
country 49
area 89
unit-price 121
keepalive 30

speeddial 0 0891234560
speeddial 1 08954321
speeddial 2 01715556677
speeddial 3 0302265890
speeddial 4 004319876543
speeddial 5 069133700
speeddial 7 110
speeddial 8 0800330000

handset Huber,Franz = 0891234560
handset Müller,Jörg = 08912345
handset Finanzamt München = 08912520
handset Schäfer,Anna = 01715556677
handset Weiß,Günter = 0302265890
handset [Notdienst] = 01805221133

[A]
type 6
statistics yes
port 0 21
port 1 22
port 2 23
port 3 24
port 4 25
port 5 26
port 6 29
s0 1 12 31 32 33 34
s0 2 82
s0 3 00
factor 21 100
factor 22 100
factor 23 100
factor 24 150
factor 25 100
factor 26 80
factor 29 100
factor 31 120
factor 32 120
factor 33 100
factor 34 100
generate charges 150
generate calls 40
charge 2026-12-14 08:12 tln=21 port=0 msn=1 dur=754 amount=3,025 number=0302265890 project=7
charge 2026-12-14 09:47 tln=24 port=1 msn=0 dur=318 amount=1,452 number=01715556677
charge 2026-12-14 12:05 tln=23 port=0 msn=2 dur=95 amount=0,242 number=privat
charge 2026-12-14 12:31 tln=FF port=0 msn=0 dur=40 amount=0,121 number=08954321
call 2026-12-14 10:02 tln=AA port=0 msn=0 dur=0 number=08912520
call 2026-12-14 10:15 tln=21 port=1 msn=1 dur=312 number=

[B]
type 4
statistics yes
port 0 41
port 1 42
port 2 43
port 3 44
port 4 49
s0 1 12 51 52
factor 41 100
factor 42 100
factor 43 100
factor 44 100
factor 49 100
factor 51 100
factor 52 100
generate charges 60
generate calls 15
)";
    // The static string is built on the first call and lives until the program ends, so callers
    // may keep the reference.
    return text;
}

} // namespace kalvoran::pbxsim
