# The game for a page: wobbin.js and wobbin.wasm, loaded by dist/web's page,
# which makes the module (createWobbin) with its canvas and its files, and
# keeps the player's folder in the browser's storage itself.
target_link_options(wobbin PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=createWobbin -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1)
