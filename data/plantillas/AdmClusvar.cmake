# Stored sounds shared with the cluster client: each spoken by espeak-ng from
# data/sonidos/sonidos.tsv (creasonidos). Without espeak-ng nothing is built.
find_program(KZ40_ESPEAK espeak-ng)
set(_sonidos ${CMAKE_CURRENT_SOURCE_DIR}/sonidos/sonidos.tsv)
if(KZ40_ESPEAK AND TARGET creasonidos)
  kz40_plantilla(AdmClusvar.Mdb SQL AdmClusvar.sql
    DESPUES $<TARGET_FILE:creasonidos> ${KZ40_ESPEAK} ${_sonidos}
    DEPENDE creasonidos ${_sonidos})
else()
  message(STATUS "Sin espeak-ng: AdmClusvar.Mdb (sonidos guardados) no se construye")
endif()
