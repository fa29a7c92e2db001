# Writes the page's service worker into PAGE_DIR from TEMPLATE: the files it keeps (FILES, names in
# PAGE_DIR separated by ",") and a hash of their contents, so that each build with other files is a
# service worker of its own. Run as cmake -DPAGE_DIR=... -DTEMPLATE=... -DFILES=... -P this file.
set(contents "")
set(listed "")
string(REPLACE "," ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
  file(SHA256 "${PAGE_DIR}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  if(listed)
    string(APPEND listed ", ")
  endif()
  string(APPEND listed "'${file}'")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING "${build}" 0 16 WREN_BUILD)
set(WREN_FILES "${listed}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/service-worker.js" @ONLY)
