// Keeps the platform library non-empty until its sources arrive.
namespace kalvoran::platform {
int PlaceholderSymbol() { return 0; }
} // namespace kalvoran::platform
