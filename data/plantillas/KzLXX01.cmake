# Log-book template: copied to create a book's log database, and shipped as the
# default log "Trevian.Mdb". The label tables and their sample layouts come
# from the start-up steps themselves (creaetiquetas), so a new book and an
# old book brought up to date hold the same rows.
if("labelstore" IN_LIST KZ40_OMITIR)
  kz40_plantilla(KzLXX01 SQL KzLXX01.sql COPIAS Trevian.Mdb)
else()
  kz40_plantilla(KzLXX01 SQL KzLXX01.sql DESPUES $<TARGET_FILE:creaetiquetas> DEPENDE creaetiquetas
                 COPIAS Trevian.Mdb)
endif()
