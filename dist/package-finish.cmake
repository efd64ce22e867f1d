# Run by cpack in the staging folder before the package is made: the manual page gzipped, and the
# changelog added gzipped, both with `gzip -9n` (no name or time stamp: the same bytes each time);
# the compiler's .comment section, which strip keeps, taken out of the program.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
execute_process(COMMAND gzip -9nf ${root}/share/man/man1/foodledger.1 COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nc ${FL_CHANGELOG} OUTPUT_FILE ${root}/share/doc/foodledger/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND strip --remove-section=.comment ${root}/bin/foodledger
                COMMAND_ERROR_IS_FATAL ANY)
