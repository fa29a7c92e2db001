#include "editor/editor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "editor/background_search.h"
#include "editor/cell_lines.h"
#include "editor/edit_history.h"
#include "editor/editor_view.h"
#include "editor/hole_edits.h"
#include "editor/hole_files.h"
#include "editor/hole_text.h"
#include "editor/play_edited_hole.h"
#include "editor/verdict.h"
#include "platform/failure.h"
#include "shell/set_up.h"

namespace wren {

namespace {

// For so long after a change the verdict before it stays on the screen: the new one nearly always
// comes sooner, and the status line does not flicker at every key.
constexpr double kPatienceSeconds = 0.15;

// The scan codes of the arrow keys.
constexpr char kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

constexpr const char* kKeysNote = "ARROWS W C T [ ] + - U R S P L Q";

// A failure's reason without the file's name in front, which the status line already shows.
std::string Reason(const GameFailure& failure) {
  const std::string message = failure.what();
  const size_t colon = message.rfind(": ");
  return UpperCaseName(colon == std::string::npos ? message : message.substr(colon + 2));
}

class Editor {
 public:
  Editor(Console& console, const std::filesystem::path& file, const EditorLinks& links)
      : c_(console),
        file_(file),
        links_(links),
        hole_(OpenHoleFile(console.files(), file, &never_saved_)),
        saved_(hole_),
        cursor_(CupOf(hole_)) {}

  void Run() {
    // The random numbers of the games played from here, as the game seeds them.
    c_.Seed(ClockSeed(c_.TimeText()));
    c_.SelectDisplay(DisplayKind::Course);
    Search();
    try {
      for (;;) {
        Show();
        // The search's news ends the wait as a key does: the verdict shows as soon as it is found.
        const Console::Input input = c_.NextInput(true);
        if (input.pointer) {
          Pointer(*input.pointer);
        } else if (!input.key.empty()) {
          if (Key(input.key)) break;
        }
      }
    } catch (const GameExit&) {
      ShowFinalVerdict();
      throw;
    }
    ShowFinalVerdict();
  }

 private:
  struct Drag {
    PointerEvent::Button button;
    bool straight;  // Shift at the press: a straight run from the anchor
    CourseCell anchor, last;
    EditedHole before;
  };

  // Draws the screen when anything on it changed.
  void Show() {
    const std::optional<HoleSearchResult> found = search_.Found();
    if (dirty_ || found.has_value() != verdict_shown_ || Checking(found) != checking_shown_) Draw(found);
  }

  // Until the new verdict comes, the last one shows for a while, then "CHECKING...".
  bool Checking(const std::optional<HoleSearchResult>& found) {
    return !found && (!last_found_ || search_.Overdue());
  }

  void Draw(const std::optional<HoleSearchResult>& found) {
    EditorView view;
    view.file_name = file_.filename().string();
    view.cursor = cursor_;
    view.changed = Unsaved();
    if (found) last_found_ = found;
    checking_shown_ = Checking(found);
    Verdict verdict{"CHECKING...", ""};
    if (!checking_shown_) verdict = JudgeHole(*last_found_, hole_.par);
    view.verdict = verdict.text;
    view.note = !note_.empty() ? note_ : !verdict.detail.empty() ? verdict.detail : kKeysNote;
    view.not_saved = not_saved_;
    view.not_saved_in = not_saved_in_;
    if (drag_ && drag_->straight) {
      view.preview = StraightRun(drag_->anchor, drag_->last);
      view.preview_walls = drag_->button == PointerEvent::Button::Left;
    }
    DrawEditor(view_, hole_, view);
    dirty_ = false;
    verdict_shown_ = found.has_value();
  }

  // However the editor ends, the screen it leaves shows the verdict of the hole as it is.
  void ShowFinalVerdict() {
    const HoleSearchResult found = search_.WaitForResult();
    Draw(found);
  }

  // A change to the hole. `before` is the hole as it was; the search starts again when its walls,
  // cup or tee changed.
  void Changed(const EditedHole& before, bool remember = true) {
    if (hole_ == before) return;
    if (remember) history_.Changed(before);
    if (!(LayoutOf(hole_) == LayoutOf(before))) Search();
    dirty_ = true;
  }

  void Search() { search_.Search(LayoutOf(hole_)); }

  template <typename Edit>
  void Apply(Edit edit) {
    const EditedHole before = hole_;
    if (edit(hole_)) Changed(before);
  }

  void Move(int dx, int dy) {
    cursor_.x = std::clamp(cursor_.x + dx, 0, kGridSize - 1);
    cursor_.y = std::clamp(cursor_.y + dy, 0, kGridSize - 1);
  }

  // Returns true when the editor is to end.
  bool Key(const std::string& key) {
    dirty_ = true;
    ClearNote();
    EndDrag();
    if (asking_to_leave_) {
      asking_to_leave_ = false;
      return key == "y" || key == "Y";
    }
    if (key.size() == 2 && key[0] == '\0') {
      switch (key[1]) {
        case kUp:
          Move(0, -1);
          break;
        case kDown:
          Move(0, 1);
          break;
        case kLeft:
          Move(-1, 0);
          break;
        case kRight:
          Move(1, 0);
          break;
        default:
          break;
      }
      return false;
    }
    const CourseCell at = cursor_;
    switch (key[0]) {
      case 'w':
        Apply([&](EditedHole& h) { return ToggleWall(h, at); });
        break;
      case 'c':
        if (!OnField(at)) note_ = "THE CUP GOES ON THE FIELD, 1 TO 39";
        Apply([&](EditedHole& h) { return PutCup(h, at); });
        break;
      case 't':
        if (!OnField(at)) note_ = "THE TEE GOES ON THE FIELD, 1 TO 39";
        Apply([&](EditedHole& h) { return PutTee(h, at); });
        break;
      case '[':
        Apply(NarrowTee);
        break;
      case ']':
        Apply(WidenTee);
        break;
      case '+':
      case '=':
        Apply(RaisePar);
        break;
      case '-':
        Apply(LowerPar);
        break;
      case 'u':
        if (history_.Undo(hole_)) Redone();
        break;
      case 'r':
        if (history_.Redo(hole_)) Redone();
        break;
      case 's':
        Save();
        break;
      case 'p':
        Play();
        break;
      case 'l':
        Link();
        break;
      case 'q':
        if (!Unsaved()) return true;
        note_ = "NOT SAVED. LEAVE ANYWAY? (Y/N)";
        asking_to_leave_ = true;
        break;
      default:
        break;
    }
    return false;
  }

  // After an undo or a redo: the history has already been told.
  void Redone() {
    Search();
    dirty_ = true;
  }

  void Save() {
    try {
      SaveHoleFile(c_.files(), file_, hole_);
      saved_ = hole_;
      never_saved_ = false;
      note_ = "SAVED";
    } catch (const GameFailure& failure) {
      // Where the fault lies in the file's directory, that directory is named: a player who sees
      // only "PERMISSION DENIED" cannot tell which place refused.
      not_saved_ = true;
      not_saved_in_ = failure.place();
      note_ = Reason(failure);
    }
  }

  void Play() {
    try {
      PlayEditedHole(c_, hole_);
    } catch (const GameFailure& failure) {
      note_ = "CANNOT PLAY: " + Reason(failure);
      c_.SelectDisplay(DisplayKind::Course);
    }
    dirty_ = true;
  }

  // What a new file or a change not yet saved would lose.
  bool Unsaved() const { return never_saved_ || !(hole_ == saved_); }

  // The hole as it stands, saved or not, in a link to the page; on the clipboard where there is one,
  // and said again when the program ends.
  void Link() {
    const std::string link = LinkTo(links_.page, HoleFragment(HoleFileText(hole_), links_.compression));
    if (link.size() > kLongestLink) {
      note_ = "TOO MANY WALLS FOR A LINK";
      return;
    }
    note_ = c_.HandOver(link) ? "LINK COPIED TO THE CLIPBOARD" : "LINK PRINTED WHEN YOU LEAVE";
  }

  void Pointer(const PointerEvent& event) {
    // A pixel of the course display, and the cell it lies in.
    const CourseCell cell = CellAtPixel(event.x, event.y);
    const CourseCell kept{std::clamp(cell.x, 0, kGridSize - 1), std::clamp(cell.y, 0, kGridSize - 1)};
    if (event.kind == PointerEvent::Kind::Move) {
      // The cursor follows the mouse over the grid, so that the keys act where the mouse points.
      if (drag_ || !OnGrid(cell) || cell == cursor_) return;
      cursor_ = cell;
      dirty_ = true;
      return;
    }
    switch (event.kind) {
      case PointerEvent::Kind::Press:
        if (drag_ || !OnGrid(cell)) return;
        drag_ = Drag{event.button, event.shift, cell, cell, hole_};
        cursor_ = cell;
        if (!event.shift) Paint({cell});
        break;
      case PointerEvent::Kind::Drag:
        if (!drag_ || event.button != drag_->button) return;
        if (!drag_->straight) Paint(CellsBetween(drag_->last, kept));
        drag_->last = cursor_ = kept;
        break;
      case PointerEvent::Kind::Release:
        if (!drag_ || event.button != drag_->button) return;
        drag_->last = cursor_ = kept;
        if (drag_->straight) Paint(StraightRun(drag_->anchor, kept));
        EndDrag();
        break;
      case PointerEvent::Kind::Move:
        break;
    }
    ClearNote();
    dirty_ = true;
  }

  void ClearNote() {
    note_.clear();
    not_saved_ = false;
    not_saved_in_.clear();
  }

  // The whole stroke of the mouse is one change to undo. A key ends a stroke whose button is
  // still down: the straight run not yet made is dropped.
  void EndDrag() {
    if (!drag_) return;
    if (!(hole_ == drag_->before)) history_.Changed(drag_->before);
    drag_.reset();
  }

  void Paint(const std::vector<CourseCell>& cells) {
    const EditedHole before = hole_;
    if (PaintWalls(hole_, cells, drag_->button == PointerEvent::Button::Left)) Changed(before, false);
  }

  Console& c_;
  std::filesystem::path file_;
  const EditorLinks& links_;
  bool never_saved_ = false;  // a new file, not yet written
  Game view_{c_};             // the display the editor plots on
  EditedHole hole_, saved_;
  CourseCell cursor_;
  EditHistory history_;
  // Its news comes from another thread, and ends the wait for a key.
  BackgroundSearch search_{[this] { c_.Wake(); }, kPatienceSeconds};
  std::optional<Drag> drag_;
  std::string note_;
  bool not_saved_ = false;    // the last save failed, said until the next key or click
  std::string not_saved_in_;  // where, when it was in the file's directory
  bool asking_to_leave_ = false;
  bool dirty_ = true;
  bool verdict_shown_ = false;
  std::optional<HoleSearchResult> last_found_;  // the last search result found
  bool checking_shown_ = false;
};

}  // namespace

void RunEditor(Console& console, const std::filesystem::path& file, const EditorLinks& links) {
  Editor editor(console, file, links);
  editor.Run();
}

}  // namespace wren
