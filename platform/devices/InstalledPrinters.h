#pragma once
// The printers the print system offers this user: CUPS's destinations, from the server
// CUPS is set up to ask (CUPS_SERVER included).

// 0 when there is none or the CUPS library is missing.
int CountInstalledPrinters();
