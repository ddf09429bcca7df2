// Keeps the simulator library non-empty until its sources arrive.
namespace kalvoran::pbxsim {
int PlaceholderSymbol() { return 0; }
} // namespace kalvoran::pbxsim
