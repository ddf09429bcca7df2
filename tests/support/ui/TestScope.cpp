/*
 * Keeps one QObject that is made on the first request and destroyed by EndTestScope, after which
 * the next TestScope call makes a new one.
 */
#include "support/ui/TestScope.h"

#include <QObject>
#include <memory>

namespace kalvoran::test {
namespace {

std::unique_ptr<QObject>& Scope() {
    static std::unique_ptr<QObject> scope;
    return scope;
}

} // namespace

QObject* TestScope() {
    if (!Scope())
        Scope() = std::make_unique<QObject>();
    return Scope().get();
}

void EndTestScope() {
    Scope().reset();
}

} // namespace kalvoran::test
