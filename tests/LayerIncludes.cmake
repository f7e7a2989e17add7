# Network elements and cross sections sit below the engine core and the host layer, and the quality routing
# beside the routing models: no file under engine/network, engine/xsect or engine/quality may include
# engine/routing, engine/host or engine/control.
file(GLOB_RECURSE lower_files ${ENGINE}/network/* ${ENGINE}/xsect/* ${ENGINE}/quality/*)
set(upward)
foreach(path IN LISTS lower_files)
  file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](routing|host|control)/")
  if(includes)
    list(APPEND upward "${path}: ${includes}")
  endif()
endforeach()
if(upward)
  list(JOIN upward "\n" report)
  message(FATAL_ERROR "includes that point up a layer:\n${report}")
endif()

# The rule controller sits beside the routing models: it acts on elements and includes engine/network and
# engine/xsect only.
file(GLOB_RECURSE control_files ${ENGINE}/control/*)
set(sideways)
foreach(path IN LISTS control_files)
  file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](routing|host|quality)/")
  if(includes)
    list(APPEND sideways "${path}: ${includes}")
  endif()
endforeach()
if(sideways)
  list(JOIN sideways "\n" report)
  message(FATAL_ERROR "includes of the rule controller outside the network and the sections:\n${report}")
endif()
