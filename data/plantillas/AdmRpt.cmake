# The report store: table Report, filled with the templates of data/informes/.
file(GLOB _informes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/informes/*.json)
kz40_plantilla(AdmRpt.Mdb SQL AdmRpt.sql
  DESPUES $<TARGET_FILE:cargainformes> ${CMAKE_CURRENT_SOURCE_DIR}/informes
  DEPENDE cargainformes ${_informes})
