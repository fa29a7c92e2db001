#include "scoring/score_card.h"

#include <functional>

#include "platform/cp437.h"
#include "platform/numbers.h"

namespace wren {

namespace {

// The card's box characters, converted to the console's code page once.
struct CardTexts {
  std::string bar;
  std::string header_front, header_back;
  std::string separator_front, separator_back;
  std::string bottom_front, bottom_back;
  std::string par_end;
};

const CardTexts& Texts() {
  static const CardTexts texts{
      Utf8ToCp437("│"),
      Utf8ToCp437("HOLE  │ 1│ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│IN│"),
      Utf8ToCp437("10│11│12│13│14│15│16│17│18│OUT│BOTH│PAR│"),
      Utf8ToCp437("══════╪══╪══╪══╪══╪══╪══╪══╪══╪══╪══╪"),
      Utf8ToCp437("══╪══╪══╪══╪══╪══╪══╪══╪══╪═══╪════╪═══╡"),
      Utf8ToCp437("══════╧══╧══╧══╧══╧══╧══╧══╧══╧══╧══╧"),
      Utf8ToCp437("══╧══╧══╧══╧══╧══╧══╧══╧══╧═══╧════╧═══╛"),
      Utf8ToCp437("│  0│"),
  };
  return texts;
}

// Right-aligned in `width` columns; a longer number keeps only its last `width` characters.
std::string NumberField(double value, size_t width) {
  const std::string text = std::string(width, ' ') + NumberText(value);
  return text.substr(text.size() - width);
}

// A hole not yet loaded or not yet finished shows blanks.
std::string HoleField(int value) {
  return value == 0 ? "  " : NumberField(value, 2);
}

// The eighteen hole cells with the sums of each nine and of both, formed from the values shown.
void PrintHoles(Console& c, const std::function<int(int)>& value_at) {
  const std::string& bar = Texts().bar;
  int front = 0;
  for (int h = 1; h <= 9; ++h) {
    c.PrintText(bar + HoleField(value_at(h)));
    front += value_at(h);
  }
  c.PrintText(bar + NumberField(front, 2));
  int back = 0;
  for (int h = 10; h <= kRoundHoles; ++h) {
    c.PrintText(bar + HoleField(value_at(h)));
    back += value_at(h);
  }
  c.PrintText(bar + NumberField(back, 3));
  c.PrintText(bar + NumberField(back + front, 4));
}

// The first six characters of the name, filled up with blanks.
std::string NameCell(const std::string& name) {
  std::string cell = name.substr(0, 6);
  cell.resize(6, ' ');
  return cell;
}

}  // namespace

void ShowScoreCard(Game& g) {
  Console& c = g.console;
  const CardTexts& t = Texts();
  c.ClearScreen();
  c.SelectDisplay(DisplayKind::Text);

  c.PrintText(t.header_front);
  c.PrintText(t.header_back);
  c.NewLine();

  c.PrintText("PAR   ");
  PrintHoles(c, [&](int h) { return int{g.HolePar[static_cast<size_t>(h)]}; });
  c.PrintText(t.par_end);
  c.NewLine();

  const int players = Round(g.PlayerCount);
  for (int p = 1; p <= players && p <= kMaxPlayers; ++p) {
    c.PrintText(t.separator_front);
    c.PrintText(t.separator_back);
    c.NewLine();
    c.PrintText(NameCell(g.PlayerNames[static_cast<size_t>(p)]));
    PrintHoles(c, [&](int h) { return int{ScoreCell(g, p, h)}; });
    c.PrintText(t.bar + NumberField(g.ScoreToPar[static_cast<size_t>(p)], 3) + t.bar);
    c.NewLine();
  }

  c.PrintText(t.bottom_front);
  c.PrintText(t.bottom_back);
  c.NewLine();

  // Keys typed during the last stroke are kept on purpose: such a key ends the card at once.
  c.WaitKey();
  c.SelectDisplay(DisplayKind::Course);
  c.ClearScreen();
}

}  // namespace wren
