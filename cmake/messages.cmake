# The catalogues of the languages the table in src/platform/language_table.inc names: a
# language with catalogue "po" from po/CODE.po into locale/CODE/LC_MESSAGES/zifra.mo beside the
# program, where a build finds it, and installed into share/locale; a "pseudo" language from the
# template, for the tests only. The texts to translate are extracted from the sources into
# zifra.pot, which the catalogue tests compare with each po file.
find_program(MSGFMT msgfmt REQUIRED)
find_program(XGETTEXT xgettext REQUIRED)

file(STRINGS ${CMAKE_SOURCE_DIR}/src/platform/language_table.inc zifra_language_rows
     REGEX "^ZIFRA_LANGUAGE\\(")
set(ZIFRA_PO_LANGUAGES)
set(ZIFRA_PSEUDO_LANGUAGES)
foreach(row IN LISTS zifra_language_rows)
  if(NOT row MATCHES "^ZIFRA_LANGUAGE\\([A-Za-z]+, *\"([a-z]+)\", *([a-z]+),")
    message(FATAL_ERROR "language_table.inc: cannot read the row ${row}")
  endif()
  if(CMAKE_MATCH_2 STREQUAL "po")
    list(APPEND ZIFRA_PO_LANGUAGES ${CMAKE_MATCH_1})
  elseif(CMAKE_MATCH_2 STREQUAL "pseudo")
    list(APPEND ZIFRA_PSEUDO_LANGUAGES ${CMAKE_MATCH_1})
  endif()
endforeach()

function(zifra_catalogue_path out code)
  set(${out} ${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES/zifra.mo PARENT_SCOPE)
endfunction()

# Each language's catalogue from its po file; ZIFRA_CATALOGUES lists them for the install.
function(zifra_catalogue code po)
  zifra_catalogue_path(catalogue ${code})
  add_custom_command(
    OUTPUT ${catalogue}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${catalogue} ${po}
    DEPENDS ${po}
    COMMENT "Building the catalogue of ${code}"
    VERBATIM)
endfunction()

set(ZIFRA_CATALOGUES)
foreach(code IN LISTS ZIFRA_PO_LANGUAGES)
  zifra_catalogue(${code} ${CMAKE_SOURCE_DIR}/po/${code}.po)
  zifra_catalogue_path(catalogue ${code})
  list(APPEND ZIFRA_CATALOGUES ${catalogue})
endforeach()
add_custom_target(zifra_catalogue ALL DEPENDS ${ZIFRA_CATALOGUES})
# The English one, which the tests speak.
zifra_catalogue_path(ZIFRA_CATALOGUE en)

# Tr, TrIn (context first) and TrMark are the program's gettext keywords; a comment starting
# "TRANSLATORS:" right above a text goes into the catalogue with it.
file(GLOB_RECURSE ZIFRA_MESSAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/src/*.h)
set(zifra_extracted ${CMAKE_BINARY_DIR}/zifra.extracted.pot)
add_custom_command(
  OUTPUT ${zifra_extracted}
  COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=TrIn:1c,2
          --keyword=TrMark --add-comments=TRANSLATORS: --sort-by-file --no-wrap
          --package-name=zifra -o ${zifra_extracted} ${ZIFRA_MESSAGE_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${ZIFRA_MESSAGE_SOURCES}
  COMMENT "Extracting the texts to translate"
  VERBATIM)

# Every text's budget in cells: into the template as "#, max-length:N", into the program, which
# refuses a catalogue's text beyond it, and into the tests' pseudo-language catalogue.
add_library(zifra_po_entries STATIC tools/po_entries/po_entries.cpp)
target_include_directories(zifra_po_entries PUBLIC ${CMAKE_SOURCE_DIR}/tools/po_entries)
zifra_warnings(zifra_po_entries)
add_executable(zifra_catalogue_budgets tools/catalogue_budgets/catalogue_budgets.cpp)
target_link_libraries(zifra_catalogue_budgets PRIVATE zifra_po_entries)
zifra_warnings(zifra_catalogue_budgets)
set(ZIFRA_TEMPLATE ${CMAKE_BINARY_DIR}/zifra.pot)
set(zifra_budgets ${CMAKE_BINARY_DIR}/generated/message_budgets.cpp)
set(ZIFRA_PSEUDO_PO ${CMAKE_BINARY_DIR}/pseudo.po)
add_custom_command(
  OUTPUT ${ZIFRA_TEMPLATE} ${zifra_budgets} ${ZIFRA_PSEUDO_PO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND zifra_catalogue_budgets ${zifra_extracted} ${ZIFRA_TEMPLATE} ${zifra_budgets}
          ${ZIFRA_PSEUDO_PO}
  DEPENDS ${zifra_extracted} zifra_catalogue_budgets
  COMMENT "Writing the budget of every text"
  VERBATIM)
add_custom_target(zifra_template ALL DEPENDS ${ZIFRA_TEMPLATE})
target_sources(zifra_platform PRIVATE ${zifra_budgets})

# The pseudo-languages' catalogues: built where the tests are, installed nowhere.
set(ZIFRA_PSEUDO_CATALOGUES)
foreach(code IN LISTS ZIFRA_PSEUDO_LANGUAGES)
  zifra_catalogue(${code} ${ZIFRA_PSEUDO_PO})
  zifra_catalogue_path(catalogue ${code})
  list(APPEND ZIFRA_PSEUDO_CATALOGUES ${catalogue})
endforeach()
if(ZIFRA_TESTS)
  add_custom_target(zifra_pseudo_catalogues ALL DEPENDS ${ZIFRA_PSEUDO_CATALOGUES})
endif()
