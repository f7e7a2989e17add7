# Network elements and cross sections sit below the engine core and the host layer, and the quality routing
# beside the routing models: no file under engine/network, engine/xsect or engine/quality may include
# engine/routing or engine/host.
file(GLOB_RECURSE lower_files ${ENGINE}/network/* ${ENGINE}/xsect/* ${ENGINE}/quality/*)
set(upward)
foreach(path IN LISTS lower_files)
  file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](routing|host)/")
  if(includes)
    list(APPEND upward "${path}: ${includes}")
  endif()
endforeach()
if(upward)
  list(JOIN upward "\n" report)
  message(FATAL_ERROR "includes that point up a layer:\n${report}")
endif()
