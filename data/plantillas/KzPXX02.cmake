# Countries template: copied to create a book's countries database, and
# shipped as the default "Pelsor.Mdb". The schema and the hand-written
# districts come from KzPXX02.sql; the countries and prefixes from the Debian
# country file (package hamradio-files), loaded by tools/cty/importacty.
set(_cty /usr/share/hamradio-files/cty.csv)
if(TARGET importacty)
  kz40_plantilla(KzPXX02 SQL KzPXX02.sql
    DESPUES $<TARGET_FILE:importacty> ${_cty}
    DEPENDE importacty ${_cty}
    COPIAS Pelsor.Mdb)
endif()
