# cmake -DTEMPLATE=file.in -DOUTPUT=file -DID=id -DVERSION=x.y [-DPICTURES_URL=https://...]
#       -P metainfo.cmake
# Writes the AppStream metainfo from its template. A screenshot must be a web address, so the
# screenshots stay only when PICTURES_URL says where the pictures of docs/ are on the web.
cmake_minimum_required(VERSION 3.25)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
if(NOT PICTURES_URL)
  file(READ "${OUTPUT}" text)
  string(REGEX REPLACE "  <screenshots>.*</screenshots>\n" "" text "${text}")
  file(WRITE "${OUTPUT}" "${text}")
endif()
