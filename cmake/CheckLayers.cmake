# The folders of src/ stand in layers: each uses only the folders below it.
# A file in src/A/ (its window/ folder included) that includes "B/..." uses
# B, and B must come before A in VELMORA_LAYERS. Besides, no source file
# grows beyond a length one reads at a sitting.
#
#   cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake
#
# Fails naming every include that reaches up or sideways, and every file
# that is too long.

cmake_policy(VERSION 3.25)

set(VELMORA_LAYERS
  strings   # the interface texts in three languages
  rom       # bytes, files, pointers, data files, saves
  text      # the games' character encoding
  world     # maps, events, scripts and the places they lead to
  items     # the item table as the ROM holds it
  marts     # mart lists and the towns that sell from them
  game      # a ROM opened: identified, discovered, tied to the data files
  ui        # the parts every window shares
  editing   # changing items and marts: rules, plans, writes, their windows
  search    # finding a mart by what it sells
  exchange  # .mart files
  update    # the live update
  app       # the main window that wires every window, the program's start
  cli)      # velmora-cli
set(VELMORA_MAX_LINES 600)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake")
endif()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  list(FIND VELMORA_LAYERS "${folder}" rank)
  if(rank EQUAL -1)
    list(APPEND faults "${source}: the folder ${folder} has no place among the layers")
    continue()
  endif()
  file(READ "${SOURCE_DIR}/${source}" content)
  string(REGEX MATCHALL "\n" lineEnds "${content}")
  list(LENGTH lineEnds count)
  if(count GREATER VELMORA_MAX_LINES)
    list(APPEND faults "${source}: ${count} lines, more than ${VELMORA_MAX_LINES}")
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"[a-z]+/")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" used "${include}")
    if(used STREQUAL folder)
      continue()
    endif()
    list(FIND VELMORA_LAYERS "${used}" usedRank)
    if(usedRank EQUAL -1 OR NOT usedRank LESS rank)
      list(APPEND faults "${source}: ${folder} uses ${used}, which does not lie below it (${include})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} source files, each using only the layers below its own")
