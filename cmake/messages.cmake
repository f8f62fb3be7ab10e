# The English catalogue: po/en.po turned into locale/en/LC_MESSAGES/zifra.mo beside the program,
# where a build finds it, and installed into share/locale. The texts to translate are extracted
# from the sources into zifra.pot, which the catalogue test compares with po/en.po.
find_program(MSGFMT msgfmt REQUIRED)
find_program(XGETTEXT xgettext REQUIRED)

set(ZIFRA_CATALOGUE ${CMAKE_BINARY_DIR}/locale/en/LC_MESSAGES/zifra.mo)
add_custom_command(
  OUTPUT ${ZIFRA_CATALOGUE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/en/LC_MESSAGES
  COMMAND ${MSGFMT} --check -o ${ZIFRA_CATALOGUE} ${CMAKE_SOURCE_DIR}/po/en.po
  DEPENDS ${CMAKE_SOURCE_DIR}/po/en.po
  COMMENT "Building the English catalogue"
  VERBATIM)
add_custom_target(zifra_catalogue ALL DEPENDS ${ZIFRA_CATALOGUE})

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
add_executable(zifra_catalogue_budgets tools/catalogue_budgets/catalogue_budgets.cpp)
zifra_warnings(zifra_catalogue_budgets)
set(ZIFRA_TEMPLATE ${CMAKE_BINARY_DIR}/zifra.pot)
set(zifra_budgets ${CMAKE_BINARY_DIR}/generated/message_budgets.cpp)
set(ZIFRA_PSEUDO_PO ${CMAKE_BINARY_DIR}/xx.po)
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
