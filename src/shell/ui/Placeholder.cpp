// Keeps the widget library non-empty until its sources arrive.
namespace kalvoran::ui {
int PlaceholderSymbol() { return 0; }
} // namespace kalvoran::ui
