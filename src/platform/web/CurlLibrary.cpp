// The page's exchanges go through the browser's fetch (the web HttpsPoster and RemoteConfigFetch), so it
// has no libcurl to open and nothing here.
