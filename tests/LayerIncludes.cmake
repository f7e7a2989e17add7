# Network elements and cross sections sit below the engine core and the host layer: no file under
# engine/network or engine/xsect may include engine/routing or engine/host.
file(GLOB_RECURSE lower_files ${ENGINE}/network/* ${ENGINE}/xsect/*)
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
