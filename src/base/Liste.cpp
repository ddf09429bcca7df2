#include "base/Liste.h"

namespace kalvoran {

void Liste::init() {
    head_ = cursor_ = tail_ = nullptr;
    count_ = 0;
    index_ = 0;
}

void Liste::advance() {
    if (!cursor_)
        return;
    if (cursor_->next) {
        cursor_ = cursor_->next;
        ++index_;
    } else {
        cursor_ = head_;
        index_ = 0;
    }
}

bool Liste::Anhaengen(ListEintrag* entry) {
    if (count_ == 0xFFFF) {
        delete entry;
        return false;
    }
    entry->next = nullptr;
    if (!head_) {
        entry->prev = nullptr;
        head_ = cursor_ = tail_ = entry;
        index_ = 0;
    } else {
        tail_->next = entry;
        entry->prev = tail_;
        tail_ = entry;
    }
    ++count_;
    return true;
}

void Liste::CursorSetzen(ListEintrag* entry, std::uint16_t pos) {
    cursor_ = entry;
    index_ = pos;
}

void Liste::EintragEntfernen(ListEintrag* entry) {
    if (!entry)
        return;
    if (head_) {
        if (cursor_ == entry) {
            // Keep the cursor on a live node; its position stays valid when
            // the next node moves up into the removed one's place.
            if (entry->next) {
                cursor_ = entry->next;
            } else {
                cursor_ = head_ == entry ? nullptr : head_;
                index_ = 0;
            }
        } else if (cursor_) {
            // A node before the cursor disappears: the cursor moves up a place.
            for (ListEintrag* n = entry->next; n; n = n->next) {
                if (n == cursor_) {
                    --index_;
                    break;
                }
            }
        }
        if (entry == head_) {
            head_ = entry->next;
            if (head_)
                head_->prev = nullptr;
            else
                cursor_ = tail_ = nullptr;
        }
        if (entry == tail_ && head_) {
            tail_ = entry->prev;
            tail_->next = nullptr;
        }
        if (entry->prev && entry->next) {
            entry->prev->next = entry->next;
            entry->next->prev = entry->prev;
        }
        --count_;
        if (!head_)
            index_ = 0;
    }
    delete entry;
}

void Liste::AlleEntfernen() {
    ListEintrag* n = head_;
    while (n) {
        ListEintrag* next = n->next;
        delete n;
        n = next;
    }
    init();
}

} // namespace kalvoran
