# Log-book template: copied to create a book's log database, and shipped as the
# default log "Trevian.Mdb".
kz40_plantilla(KzLXX01 SQL KzLXX01.sql COPIAS Trevian.Mdb)
