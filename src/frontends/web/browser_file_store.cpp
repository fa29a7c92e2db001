#include "frontends/web/browser_file_store.h"

#include <emscripten.h>

#include "platform/failure.h"
#include "platform/visible_bytes.h"

namespace wren {

namespace {

// The page's side of these (Module.wren) is in page.js. Each waits until the browser has stored
// the change, or has failed to (the page then says the hall of fame is not kept).
EM_ASYNC_JS(void, wren_store_file, (const char* path), { await Module.wren.storeFile(UTF8ToString(path)); });
EM_ASYNC_JS(void, wren_unstore_file, (const char* path),
            { await Module.wren.unstoreFile(UTF8ToString(path)); });
// The lock's number once it is held and the file read again from the storage; 0 when another tab
// held it for longer than `patience` milliseconds.
EM_ASYNC_JS(int, wren_lock_file, (const char* path, double patience),
            { return await Module.wren.lockFile(UTF8ToString(path), patience); });
EM_JS(void, wren_unlock_file, (int lock), { Module.wren.unlockFile(lock); });

class SharedLock final : public FileStore::Lock {
 public:
  explicit SharedLock(int number) : number_(number) {}
  ~SharedLock() override { wren_unlock_file(number_); }

 private:
  int number_;
};

}  // namespace

std::optional<std::string> BrowserFileStore::Read(const std::filesystem::path& path, std::string_view name) {
  return memory_.Read(path, name);
}

std::optional<std::string> BrowserFileStore::ReadOwn(const std::filesystem::path& path,
                                                     std::string_view name) {
  return memory_.ReadOwn(path, name);
}

void BrowserFileStore::Replace(const std::filesystem::path& path, std::string_view name,
                               std::string_view bytes) {
  memory_.Replace(path, name, bytes);
  wren_store_file(path.c_str());
}

void BrowserFileStore::Remove(const std::filesystem::path& path, std::string_view name) {
  memory_.Remove(path, name);
  wren_unstore_file(path.c_str());
}

bool BrowserFileStore::Exists(const std::filesystem::path& path) {
  return memory_.Exists(path);
}

void BrowserFileStore::MakeDirectories(const std::filesystem::path& directory, std::string_view name) {
  memory_.MakeDirectories(directory, name);
}

std::unique_ptr<FileStore::Lock> BrowserFileStore::LockFile(const std::filesystem::path& path,
                                                            std::string_view name, double patience_seconds) {
  const int number = wren_lock_file(path.c_str(), patience_seconds * 1000);
  if (number == 0) {
    throw GameFailure(VisibleBytes(name) +
                      ": cannot be locked: another page of the game has been updating it for too long");
  }
  return std::make_unique<SharedLock>(number);
}

}  // namespace wren
