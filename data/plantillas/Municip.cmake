# Municipalities and towns: schema, then the rows from data/municipios.
set(_municipios ${CMAKE_CURRENT_SOURCE_DIR}/municipios/municipios.tsv
                ${CMAKE_CURRENT_SOURCE_DIR}/municipios/poblaciones.tsv)
kz40_plantilla(Municip.mdb SQL Municip.sql
  DESPUES $<TARGET_FILE:creamunicipios> ${_municipios}
  DEPENDE creamunicipios ${_municipios})
