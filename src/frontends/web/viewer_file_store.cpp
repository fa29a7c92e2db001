#include "frontends/web/viewer_file_store.h"

#include <utility>

namespace wren {

ViewerFileStore::ViewerFileStore(FileStore& stored, std::filesystem::path board,
                                 std::function<bool()> replaying)
    : stored_(stored), board_(board.lexically_normal()), replaying_(std::move(replaying)) {}

std::optional<std::string> ViewerFileStore::Read(const std::filesystem::path& path, std::string_view name) {
  return ReadAny(path, name, false);
}

std::optional<std::string> ViewerFileStore::ReadOwn(const std::filesystem::path& path,
                                                    std::string_view name) {
  return ReadAny(path, name, true);
}

std::optional<std::string> ViewerFileStore::ReadAny(const std::filesystem::path& path, std::string_view name,
                                                    bool own) {
  if (path.lexically_normal() != board_) {
    // A hole: the first one after the board was touched begins a round. Replayed rounds that
    // follow each other see each other's boards, as they did when they were played; a round of
    // the viewer's own sees the stored board.
    if (round_over_) {
      round_over_ = false;
      replayed_round_ = replaying_();
      if (!replayed_round_) kept_.clear();
    }
  }
  const auto kept = kept_.find(path.lexically_normal());
  if (kept != kept_.end()) return kept->second;
  return own ? stored_.ReadOwn(path, name) : stored_.Read(path, name);
}

// The round ends at its hall of fame: when the replay ended before, the viewer played it on.
void ViewerFileStore::BoardTouched() {
  if (!round_over_ && replayed_round_ && !replaying_()) kept_back_live_round_ = true;
  round_over_ = true;
}

void ViewerFileStore::Replace(const std::filesystem::path& path, std::string_view name,
                              std::string_view bytes) {
  BoardTouched();
  if (replayed_round_) {
    kept_[path.lexically_normal()] = std::string(bytes);
  } else {
    stored_.Replace(path, name, bytes);
  }
}

void ViewerFileStore::Remove(const std::filesystem::path& path, std::string_view name) {
  BoardTouched();
  if (replayed_round_) {
    kept_[path.lexically_normal()] = std::nullopt;
  } else {
    stored_.Remove(path, name);
  }
}

bool ViewerFileStore::Exists(const std::filesystem::path& path) {
  const auto kept = kept_.find(path.lexically_normal());
  if (kept != kept_.end()) return kept->second.has_value();
  return stored_.Exists(path);
}

void ViewerFileStore::MakeDirectories(const std::filesystem::path& directory, std::string_view name) {
  stored_.MakeDirectories(directory, name);
}

// A replayed round takes the lock too: it writes nothing another game could see, but it reads the
// viewer's board as it stands, and the page reads its board again from the browser's storage then.
std::unique_ptr<FileStore::Lock> ViewerFileStore::LockFile(const std::filesystem::path& path,
                                                           std::string_view name, double patience_seconds) {
  BoardTouched();
  return stored_.LockFile(path, name, patience_seconds);
}

}  // namespace wren
