#pragma once

#include <cstdint>

#include "base/Liste.h"

namespace kalvoran {

// A node that stands for data kept elsewhere, or owned by the node when owned
// is 1 (the charge records gathered per participant for printing).
struct ListKnoten final : ListEintrag {
    using Release = void (*)(void*);

    std::uint32_t owned = 0;
    void* payload = nullptr;
    Release release = nullptr; // how an owned payload is freed

    ~ListKnoten() override {
        if (owned == 1 && payload && release)
            release(payload);
    }
};

// A list of ListKnoten.
class KnotenListe final : public Liste {
public:
    // Appends a node for payload; with owned 1 the node deletes the payload
    // when it is destroyed.
    template <class T> ListKnoten* append(T* payload, std::uint32_t owned) {
        auto* k = new ListKnoten;
        k->owned = owned;
        k->payload = payload;
        k->release = [](void* p) { delete static_cast<T*>(p); };
        return Anhaengen(k) ? k : nullptr;
    }

    // Deletes every node, freeing the payloads the nodes own.
    void destroy() { AlleEntfernen(); }

    static ListKnoten* Knoten(ListEintrag* e) { return static_cast<ListKnoten*>(e); }
};

} // namespace kalvoran
