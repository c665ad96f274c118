# The store module (the store manager over the purchasing module, receipts, subscriptions and the
# purchase-server reports) and the promo-link fetcher.
set(_st ${CMAKE_CURRENT_SOURCE_DIR}/StorePlugin/Runtime/Scripts)
set(TOBBLE_PURCHASE_SERVER "" CACHE STRING "Base address of the purchase server")
tobble_library(game_store
  SOURCES
    ${_st}/DesktopStoreCatalogue.cpp
    ${_st}/GooglePlayPurchaseHistoryHelper.cpp
    ${_st}/ApplePurchaseHistoryHelper.cpp
    ${_st}/AppleReceiptReader.cpp
    ${_st}/AppleTangle.cpp
    ${_st}/GooglePlayTangle.cpp
    ${_st}/InternalRestorePrefs.cpp
    ${_st}/PurchaseItemResult.cpp
    ${_st}/PurchaseReceiptParser.cpp
    ${_st}/PurchaseValidator.cpp
    ${_st}/StoreAnalyticsHelper.cpp
    ${_st}/StoreItem.cpp
    ${_st}/StoreItemEditorProvider.cpp
    ${_st}/StoreItemProvider.cpp
    ${_st}/StoreManager.cpp
    ${_st}/StoreServiceClasses.cpp
    ${_st}/StoreSettings.cpp
    ${_st}/StoreUtilities.cpp
    ${_st}/SubscriptionInfoImplementor.cpp
    ${_st}/SubscriptionRewardManager.cpp
  DEPS
    game_native_bridge
    game_platform_services
    game_sdk
    game_sdk_periphery
    engine_net
    engine_platform
    engine_async
    engine_scene
    engine_storage
    engine_base
)
set_source_files_properties(${_st}/StoreAnalyticsHelper.cpp
  PROPERTIES COMPILE_DEFINITIONS "TOBBLE_PURCHASE_SERVER=\"${TOBBLE_PURCHASE_SERVER}\"")
set(_pf ${CMAKE_CURRENT_SOURCE_DIR}/PromoFetchPlugin/Runtime/Scripts)
set(TOBBLE_PROMO_SERVER "" CACHE STRING "Base address of the promo-configuration service")
tobble_library(game_promo_fetch
  SOURCES
    ${_pf}/ZkPromoFetchManager.cpp
    ${_pf}/ZkPromoFetchSettings.cpp
  DEPS
    game_native_bridge
    game_sdk
    engine_platform
    engine_storage
    engine_base
)
set_source_files_properties(${_pf}/ZkPromoFetchSettings.cpp
  PROPERTIES COMPILE_DEFINITIONS "TOBBLE_PROMO_SERVER=\"${TOBBLE_PROMO_SERVER}\"")
