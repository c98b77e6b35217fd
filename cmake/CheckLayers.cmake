# Checks the includes of one module of src/ against the layers, as a step of
# the build (cmake/Modules.cmake, tarsk_add_modules):
#   cmake -D RULES=<build>/layers/<module>.cmake -P cmake/CheckLayers.cmake
# The rules file names the module, the modules it uses, every module in
# layer order with its folder, and the module's files. A file may include
# by its path under src/ only headers of its own module and of the modules
# its module uses; anything else fails the build with the file, the line,
# the include and the rule it breaks. Includes in angle brackets are the
# system's and are not looked at.
cmake_policy(VERSION 3.25)
include("${RULES}")

# The module of an include path: the longest module folder that holds it, or
# nothing for a path outside every module (a file beside the includer).
list(LENGTH modules count)
math(EXPR last "${count} - 1")
set(by_length "")
foreach(index RANGE ${last})
  list(GET dirs ${index} dir)
  list(GET modules ${index} name)
  string(REGEX MATCHALL "/" depth "${dir}")
  list(LENGTH depth depth)
  list(APPEND by_length "${depth}:${index}")
  set(position_${name} ${index})
endforeach()
list(SORT by_length COMPARE NATURAL ORDER DESCENDING)

function(module_of path out)
  foreach(entry IN LISTS by_length)
    string(REGEX REPLACE "^[0-9]+:" "" index "${entry}")
    list(GET dirs ${index} dir)
    string(LENGTH "${dir}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${dir}/")
      list(GET modules ${index} name)
      set(${out} "${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(allowed ${module} ${uses})
string(REPLACE ";" ", " uses_text "${uses}")
if(uses_text STREQUAL "")
  set(uses_text "none")
endif()
set(refused "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
    set(why "")
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      set(why "leaves its folder by a relative path; include by the path under src/")
    else()
      module_of("${path}" target)
      if(target STREQUAL "" OR target IN_LIST allowed)
        continue()
      endif()
      if(position_${target} GREATER position_${module})
        set(why "climbs a layer: ${target} sits above ${module} in the layer order (tarsk_module in CMakeLists.txt), "
                "and arrows point down only: move what ${module} needs down, or pass it in as a value or a small "
                "interface")
      else()
        set(why "reaches ${target}, which ${module} does not name among the modules it uses (${uses_text}): add it to "
                "USES of tarsk_module(${module}) in CMakeLists.txt")
      endif()
      string(CONCAT why ${why})
    endif()
    # The line number, read only for a refused include.
    file(READ "${file}" text)
    string(FIND "${text}" "${line}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    file(RELATIVE_PATH shown "${source_dir}" "${file}")
    string(APPEND refused "${shown}:${number}: error: #include \"${path}\" ${why}\n")
  endforeach()
endforeach()

if(refused)
  # Printed as written: the error message's own layout would wrap the lines.
  message(NOTICE "${refused}")
  message(FATAL_ERROR "The includes above break the layers of src/.")
endif()
