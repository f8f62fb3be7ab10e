# Run by CPack on the staging tree before it builds the package: what only the Debian package
# carries, not an install into a prefix.
set(overrides "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
configure_file("${CPACK_ZIFRA_LINTIAN_OVERRIDES}" "${overrides}/zifra" COPYONLY)
