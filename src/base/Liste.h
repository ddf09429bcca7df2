#pragma once

#include <cstdint>

namespace kalvoran {

// Every node of every list starts with these two links, so that one head type
// can walk and unlink the phone book entries, projects, participants, tips and
// the payload nodes alike. The destructor is virtual because a list frees its
// nodes without knowing their type.
struct ListEintrag {
    ListEintrag* next = nullptr;
    ListEintrag* prev = nullptr;

    ListEintrag() = default;
    ListEintrag(const ListEintrag&) = delete;
    ListEintrag& operator=(const ListEintrag&) = delete;
    virtual ~ListEintrag() = default;
};

// Head of a doubly linked list that owns its nodes. Besides the order it keeps
// a cursor and the cursor's position, because the dialogs page through their
// lists one entry at a time.
class Liste {
public:
    Liste() = default;
    Liste(const Liste&) = delete;
    Liste& operator=(const Liste&) = delete;
    virtual ~Liste() { AlleEntfernen(); }

    // Makes the head empty without freeing anything (the nodes must have been
    // taken over or freed by the caller).
    void init();

    ListEintrag* first() const { return head_; }
    ListEintrag* current() const { return cursor_; }
    ListEintrag* last() const { return tail_; }
    std::uint16_t count() const { return count_; }
    std::uint16_t index() const { return index_; }

    // Moves the cursor one node on; behind the tail it wraps around to the
    // head. On an empty list nothing happens.
    void advance();

    // Puts entry at the end. The first entry of an empty list becomes head,
    // cursor and tail with index 0; later ones leave the cursor alone. Returns
    // false (and frees the entry) when the list already holds 65535 nodes,
    // the most its 16-bit count can tell.
    bool Anhaengen(ListEintrag* entry);

    // Places the cursor on the node at position pos (counted from the head).
    void CursorSetzen(ListEintrag* entry, std::uint16_t pos);

    // Unlinks entry and frees it. The cursor stays where it was unless it
    // stood on the removed entry: then it moves to the following node (or to
    // the head when the entry was the tail), so that it never dangles.
    void EintragEntfernen(ListEintrag* entry);

    // Frees all nodes and leaves the list empty.
    void AlleEntfernen();

private:
    ListEintrag* head_ = nullptr;
    ListEintrag* cursor_ = nullptr;
    ListEintrag* tail_ = nullptr;
    std::uint16_t count_ = 0;
    std::uint16_t index_ = 0;
};

} // namespace kalvoran
