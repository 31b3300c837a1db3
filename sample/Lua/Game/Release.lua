-- What this content version brings; an update replaces this module.
return { note = "First release" }
