-- What this content version brings; an update replaces this module.
return { note = "Banners of the new season" }
