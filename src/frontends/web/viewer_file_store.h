// What a page opened on a replay (a link, or "Watch this game again") keeps of its files. A round
// that the replay began was played by someone else: its hall of fame is shown as usual, but what it
// writes stays in the page's memory and the viewer's stored board stays as it was. A round that
// begins once the replay has ended is the viewer's own, and is stored as every round is.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/file_store.h"

namespace wren {

class ViewerFileStore final : public FileStore {
 public:
  // `stored`: the viewer's own files. `board`: the file a round writes at its end (the hall of
  // fame); reading any other file (a hole) means a round is being played. `replaying`: whether
  // keys of the replay are still to come.
  ViewerFileStore(FileStore& stored, std::filesystem::path board, std::function<bool()> replaying);

  // Whether the replay ended in a round that the viewer then played to its hall of fame: the page
  // says that round was not kept.
  bool kept_back_a_live_round() const { return kept_back_live_round_; }

  std::optional<std::string> Read(const std::filesystem::path& path, std::string_view name) override;
  std::optional<std::string> ReadOwn(const std::filesystem::path& path, std::string_view name) override;
  void Replace(const std::filesystem::path& path, std::string_view name, std::string_view bytes) override;
  void Remove(const std::filesystem::path& path, std::string_view name) override;
  bool Exists(const std::filesystem::path& path) override;
  void MakeDirectories(const std::filesystem::path& directory, std::string_view name) override;
  std::unique_ptr<Lock> LockFile(const std::filesystem::path& path, std::string_view name,
                                 double patience_seconds) override;

 private:
  void BoardTouched();
  std::optional<std::string> ReadAny(const std::filesystem::path& path, std::string_view name, bool own);

  FileStore& stored_;
  std::filesystem::path board_;
  std::function<bool()> replaying_;
  // The board has been touched since a hole was last read: the round is over, and the next hole
  // read begins another. So it stands before the first round too.
  bool round_over_ = true;
  bool replayed_round_ = false;  // the round in play began in the replay
  // What replayed rounds wrote (nothing: removed), in place of the stored files.
  std::map<std::filesystem::path, std::optional<std::string>> kept_;
  bool kept_back_live_round_ = false;
};

}  // namespace wren
