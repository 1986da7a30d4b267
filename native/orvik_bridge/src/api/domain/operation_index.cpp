// The operations offered to the App, by topic. The class of each is part of
// its contract: the App treats a failure of an infallible operation as a
// fault.

#include <algorithm>
#include <array>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

namespace {

constexpr auto I = OperationClass::Infallible;
constexpr auto F = OperationClass::Fallible;

constexpr OperationInfo kOperations[] = {
    // frame
    {"domain_base64_url_decode_bytes", "frame", F},
    {"domain_base64_url_encode_bytes", "frame", I},
    {"domain_canonical_json", "frame", F},
    {"domain_local_day_of", "frame", I},

    // money
    {"domain_cash_round", "money", I},
    {"domain_compact_money", "money", I},
    {"domain_format_money", "money", I},
    {"domain_format_money_digits", "money", I},
    {"domain_js_locale_compare", "money", I},
    {"domain_js_number", "money", I},
    {"domain_js_number_to_string", "money", I},
    {"domain_js_round", "money", I},
    {"domain_js_to_locale_string", "money", I},
    {"domain_js_to_number", "money", I},
    {"domain_round_money", "money", I},
    {"domain_round_to_currency", "money", I},

    // imports
    {"domain_build_auto_column_mapping_json", "imports", F},
    {"domain_create_mapped_import_csv_json", "imports", F},
    {"domain_decode_html_value", "imports", I},
    {"domain_detect_import_delimiter", "imports", I},
    {"domain_errored_import_detail_rows", "imports", I},
    {"domain_existing_customer_match_ids", "imports", I},
    {"domain_existing_import_match_ids", "imports", I},
    {"domain_existing_order_match_ids", "imports", I},
    {"domain_existing_product_match_ids", "imports", I},
    {"domain_existing_supplier_match_ids", "imports", I},
    {"domain_import_target_fields_json", "imports", I},
    {"domain_index_by_match_key", "imports", I},
    {"domain_looks_like_html_table", "imports", I},
    {"domain_match_ids_by_email_then_name", "imports", I},
    {"domain_match_ids_by_single_key", "imports", I},
    {"domain_missing_required_import_mappings", "imports", F},
    {"domain_normalize_import_column_name", "imports", I},
    {"domain_normalize_import_date", "imports", I},
    {"domain_normalize_import_header", "imports", I},
    {"domain_normalize_import_status_token", "imports", I},
    {"domain_normalize_match_key", "imports", I},
    {"domain_normalize_sales_order_import_status", "imports", I},
    {"domain_parse_delimited_rows_json", "imports", I},
    {"domain_parse_html_table_rows_json", "imports", I},
    {"domain_parse_import_table_json", "imports", I},
    {"domain_parse_standard_import_number", "imports", I},
    {"domain_preview_customer_import_json", "imports", I},
    {"domain_preview_opening_stock_import_json", "imports", F},
    {"domain_preview_product_import_json", "imports", I},
    {"domain_preview_supplier_import_json", "imports", I},
    {"domain_read_import_text", "imports", I},
    {"domain_score_source_column_match", "imports", F},
    {"domain_new_customer_placeholder_id", "imports", I},
    {"domain_preview_purchase_order_import_json", "imports", F},
    {"domain_read_import_date_field", "imports", I},
    {"domain_preview_sales_order_import_json", "imports", F},

    // settings
    {"domain_country_catalogue", "settings", I},
    {"domain_country_settings_patch", "settings", I},
    {"domain_default_orvik_settings", "settings", F},
    {"domain_merge_orvik_settings_patch", "settings", F},
    {"domain_normalize_orvik_settings", "settings", F},
    {"domain_normalize_phone", "settings", I},
    {"domain_phone_key", "settings", I},

    // documents
    {"domain_build_document_total_lines", "documents", I},
    {"domain_customer_choice_error", "documents", I},
    {"domain_customer_tax_ids_on_document", "documents", I},
    {"domain_document_balance", "documents", F},
    {"domain_invoice_document_draft", "documents", I},
    {"domain_invoice_due_date", "documents", I},
    {"domain_next_configured_document_number", "documents", F},
    {"domain_next_document_number", "documents", I},
    {"domain_normalize_discount_percent", "documents", I},
    {"domain_normalize_doc_prefix", "documents", F},
    {"domain_normalize_terms_days", "documents", I},
    {"domain_order_terms_days", "documents", I},
    {"domain_order_terms_text", "documents", I},
    {"domain_pdf_safe_logo", "documents", I},
    {"domain_pdf_safe_logo_bytes", "documents", I},
    {"domain_purchase_order_document_draft", "documents", I},
    {"domain_purchase_order_due_date", "documents", I},
    {"domain_sales_order_document_draft", "documents", I},
    {"domain_sales_order_due_date", "documents", I},
    {"domain_sales_quote_document_draft", "documents", I},
    {"domain_terms_days_from_text", "documents", I},

    // revisions
    {"domain_allocate_order_discount", "revisions", F},
    {"domain_apply_sales_order_snapshot_json", "revisions", F},
    {"domain_build_sales_order_revision_json", "revisions", F},
    {"domain_capture_sales_order_snapshot_json", "revisions", F},
    {"domain_is_selectable_sales_order_status", "revisions", I},
    {"domain_next_sales_order_revision_number_json", "revisions", F},
    {"domain_order_discount_amount", "revisions", F},
    {"domain_plan_sales_order_revert_json", "revisions", F},
    {"domain_resolve_sales_order_save_status", "revisions", I},
    {"domain_sales_order_list_view_from_query", "revisions", F},
    {"domain_sales_order_revert_audit_log_json", "revisions", F},
    {"domain_sales_order_revert_blocker_json", "revisions", F},
    {"domain_sales_order_revisions_for_json", "revisions", F},
    {"domain_starting_order_discount_percent", "revisions", I},
    {"domain_trim_sales_order_revisions_json", "revisions", F},

    // invoicing
    {"domain_allocate_payment", "invoicing", F},
    {"domain_can_create_invoice_for_sales_order", "invoicing", F},
    {"domain_can_void_invoice", "invoicing", F},
    {"domain_count_outside_quotes", "invoicing", I},
    {"domain_invoice_balance", "invoicing", I},
    {"domain_matches_balance_status", "invoicing", I},
    {"domain_matches_payment_status", "invoicing", I},
    {"domain_payment_status_for_amounts", "invoicing", I},
    {"domain_plan_invoice_from_sales_order", "invoicing", F},
    {"domain_plan_quote_conversion", "invoicing", I},
    {"domain_quote_conversion_note", "invoicing", I},
    {"domain_sales_order_balance", "invoicing", I},

    // returns
    {"domain_allocate_return", "returns", F},
    {"domain_is_return_reversal", "returns", I},
    {"domain_line_room", "returns", I},
    {"domain_max_refundable_amount", "returns", I},
    {"domain_plan_return", "returns", I},
    {"domain_refunded_amount_for_order", "returns", I},
    {"domain_returnable_by_line", "returns", I},
    {"domain_returnable_by_product", "returns", I},
    {"domain_returned_base_by_line", "returns", I},
    {"domain_returned_totals_by_product", "returns", I},
    {"domain_reversible_returns_by_product", "returns", I},

    // export
    {"domain_build_export_tables_json", "export", F},
    {"domain_build_export_tables_json_async", "export", F},
    {"domain_escape_export_csv_value_json", "export", F},
    {"domain_escape_export_html_value_json", "export", F},
    {"domain_export_csv_rows_json", "export", F},
    {"domain_export_dataset_json", "export", F},
    {"domain_export_excel_html_json", "export", F},
    {"domain_export_json_payload_json", "export", F},

    // fulfilment
    {"domain_backorder_rows", "fulfilment", I},
    {"domain_build_fulfillment_rows", "fulfilment", I},
    {"domain_fulfilled_quantity_by_product", "fulfilment", I},
    {"domain_max_fulfillable_quantity", "fulfilment", I},
    {"domain_order_backorder_state", "fulfilment", I},
    {"domain_ordered_quantity_by_product", "fulfilment", I},
    {"domain_plan_fulfillment", "fulfilment", I},
    {"domain_purchase_order_fulfillment_status", "fulfilment", I},
    {"domain_reserved_quantity_by_product", "fulfilment", I},
    {"domain_sales_order_fulfillment_state", "fulfilment", I},
    {"domain_suggest_fulfilment_after_receipt", "fulfilment", I},

    // shipments
    {"domain_build_shipment_record_json", "shipments", F},
    {"domain_build_shipment_rows_json", "shipments", F},
    {"domain_is_active_shipment_json", "shipments", F},
    {"domain_plan_shipment", "shipments", I},
    {"domain_plan_shipment_cancel_json", "shipments", F},
    {"domain_plan_shipment_edit_json", "shipments", F},
    {"domain_sales_order_shipment_state_json", "shipments", F},
    {"domain_shipment_audit_log_json", "shipments", F},
    {"domain_shipment_tracking_entries_json", "shipments", F},
    {"domain_shipments_for_order_json", "shipments", F},
    {"domain_shipped_quantity_by_product_json", "shipments", F},

    // purchasing
    {"domain_calculate_discounted_line_total", "purchasing", I},
    {"domain_calculate_purchase_order_totals", "purchasing", I},
    {"domain_normalize_purchase_order_status", "purchasing", I},
    {"domain_on_hand_before_receipt", "purchasing", I},
    {"domain_plan_purchase_receipt", "purchasing", I},
    {"domain_purchase_line_landed_unit_cost", "purchasing", I},
    {"domain_purchase_order_payment_balance", "purchasing", I},
    {"domain_returnable_purchase_quantity", "purchasing", I},

    // stock
    {"domain_build_low_stock_alert", "stock", I},
    {"domain_build_stock_count_rows", "stock", F},
    {"domain_build_stock_count_rows_async", "stock", F},
    {"domain_compute_location_on_hand", "stock", F},
    {"domain_compute_on_hand_by_product", "stock", F},
    {"domain_compute_on_hand_by_product_location", "stock", F},
    {"domain_compute_product_on_hand", "stock", F},
    {"domain_compute_sublocation_on_hand", "stock", F},
    {"domain_is_countable_product", "stock", I},
    {"domain_low_stock_products", "stock", I},
    {"domain_on_hand_by_product_location_key", "stock", I},
    {"domain_plan_stock_transfer", "stock", I},
    {"domain_should_notify_low_stock", "stock", I},
    {"domain_stock_availability", "stock", I},
    {"domain_stock_count_adjustments", "stock", I},

    // locations
    {"domain_default_sublocation_parent", "locations", I},
    {"domain_duplicate_sublocation_code", "locations", I},
    {"domain_location_code", "locations", I},
    {"domain_location_code_from_name", "locations", I},
    {"domain_normalize_location", "locations", I},
    {"domain_normalize_sublocation", "locations", I},
    {"domain_plan_location_create", "locations", I},
    {"domain_plan_sublocation_create", "locations", I},

    // recipes
    {"domain_assembly_blocker", "recipes", I},
    {"domain_build_assembly_rows", "recipes", F},
    {"domain_recipe_cost", "recipes", I},
    {"domain_recipe_makeable", "recipes", I},
    {"domain_recipe_need_per_unit", "recipes", I},
    {"domain_recipe_per_unit_components", "recipes", I},
    {"domain_recipe_problem", "recipes", I},

    // labels
    {"domain_break_long_runs", "labels", I},
    {"domain_expand_label_requests", "labels", I},
    {"domain_label_slots_per_page", "labels", I},
    {"domain_label_symbologies", "labels", I},
    {"domain_label_symbology_for_value", "labels", I},
    {"domain_label_template_by_id", "labels", I},
    {"domain_label_templates", "labels", I},
    {"domain_paginate_labels", "labels", I},
    {"domain_product_label_draft", "labels", I},
    {"domain_wrap_item_code", "labels", I},

    // catalogue
    {"domain_filter_command_indices", "catalogue", I},
    {"domain_has_variants", "catalogue", I},
    {"domain_menu_command_id", "catalogue", I},
    {"domain_palette_slug", "catalogue", I},
    {"domain_product_monogram", "catalogue", I},
    {"domain_product_tone_index", "catalogue", I},
    {"domain_safe_accent_color", "catalogue", I},
    {"domain_sellable_product_indices", "catalogue", I},
    {"domain_shortcut_by_id", "catalogue", I},
    {"domain_shortcut_display", "catalogue", I},
    {"domain_variant_axes", "catalogue", I},
    {"domain_variant_label", "catalogue", I},
    {"domain_variants_of_indices", "catalogue", I},

    // till
    {"domain_calculate_configured_sale_totals", "till", I},
    {"domain_can_sell_without_shift", "till", I},
    {"domain_cap_custom_discount", "till", I},
    {"domain_covers_total", "till", I},
    {"domain_discount_preset_selection", "till", I},
    {"domain_effective_credit_limit", "till", I},
    {"domain_is_pos_receipt", "till", I},
    {"domain_is_pos_sale", "till", I},
    {"domain_plan_pos_credit_json", "till", F},
    {"domain_plan_pos_tenders", "till", I},
    {"domain_pos_credit_terms", "till", I},
    {"domain_pos_discount_amount", "till", I},
    {"domain_remaining_to_tender", "till", I},
    {"domain_selected_preset_id", "till", I},

    // tickets
    {"domain_available_ticket_names", "tickets", I},
    {"domain_open_pos_ticket_indices", "tickets", I},
    {"domain_open_pos_tickets", "tickets", I},
    {"domain_ticket_cart_lines", "tickets", I},
    {"domain_ticket_label", "tickets", I},

    // shifts
    {"domain_cash_movements_for_shift", "shifts", I},
    {"domain_entry_hours", "shifts", I},
    {"domain_is_built_in_payment_method", "shifts", I},
    {"domain_open_shift_for_device", "shifts", I},
    {"domain_open_time_entry_for_user", "shifts", I},
    {"domain_payment_method_catalog", "shifts", I},
    {"domain_payment_method_id_from_label", "shifts", I},
    {"domain_payment_method_label", "shifts", I},
    {"domain_payment_method_options", "shifts", I},
    {"domain_payments_for_sale", "shifts", I},
    {"domain_payments_for_shift", "shifts", I},
    {"domain_reconcile_pos_shift", "shifts", I},
    {"domain_time_entries_in_range", "shifts", I},

    // restaurant
    {"domain_calculate_restaurant_order_totals", "restaurant", I},
    {"domain_delivery_fee_totals", "restaurant", I},
    {"domain_derive_restaurant_order_status", "restaurant", I},
    {"domain_is_online_restaurant_order", "restaurant", I},
    {"domain_is_online_retail_order", "restaurant", I},
    {"domain_online_order_matches_filter", "restaurant", I},
    {"domain_online_order_stage", "restaurant", I},
    {"domain_plan_kitchen_item_status_json", "restaurant", F},
    {"domain_plan_kitchen_send", "restaurant", I},
    {"domain_read_table_service_status", "restaurant", I},
    {"domain_remaining_to_send", "restaurant", I},

    // loyalty
    {"domain_loyalty_account_for_card", "loyalty", I},
    {"domain_loyalty_account_for_customer", "loyalty", I},
    {"domain_loyalty_balance", "loyalty", I},
    {"domain_plan_loyalty_enrollment", "loyalty", I},
    {"domain_plan_loyalty_redemption", "loyalty", I},
    {"domain_points_earned_on_sale", "loyalty", I},
    {"domain_points_to_money", "loyalty", I},

    // wholesale
    {"domain_apply_price_override_policy", "wholesale", I},
    {"domain_is_line_price_overridden", "wholesale", I},
    {"domain_parse_weight_barcode", "wholesale", I},
    {"domain_plan_price_scheme_change", "wholesale", I},
    {"domain_resolve_order_price_level_id", "wholesale", I},
    {"domain_resolve_product_unit_price", "wholesale", I},
    {"domain_weight_barcode_cart_line", "wholesale", I},
    {"domain_wholesale_match_barcode", "wholesale", F},
    {"domain_wholesale_merge_candidates", "wholesale", F},
    {"domain_wholesale_order_list_id", "wholesale", F},
    {"domain_wholesale_packs_to_base", "wholesale", I},
    {"domain_wholesale_price_order", "wholesale", F},
    {"domain_wholesale_split_stock", "wholesale", F},
    {"domain_wholesale_till_unit_id", "wholesale", F},
    {"domain_wholesale_unit_label", "wholesale", I},

    // sign_in
    {"domain_attempt_local_sign_in", "sign_in", I},
    {"domain_has_active_privileged_user_after_update", "sign_in", I},
    {"domain_has_configured_local_account", "sign_in", I},
    {"domain_hash_local_secret", "sign_in", I},
    {"domain_local_auth_route_target", "sign_in", I},
    {"domain_local_pin_is_usable", "sign_in", I},
    {"domain_login_refusal", "sign_in", I},
    {"domain_permission_for_page", "sign_in", I},
    {"domain_permissions_for_role", "sign_in", I},
    {"domain_plan_user_save", "sign_in", I},
    {"domain_plan_user_save_by_actor", "sign_in", I},
    {"domain_resolve_local_auth_user", "sign_in", I},
    {"domain_role_has_permission", "sign_in", I},
    {"domain_user_invite_refusal", "sign_in", I},
    {"domain_verify_local_secret", "sign_in", I},

    // cloud
    {"domain_apply_record_aliases_to_dataset_json", "cloud", F},
    {"domain_plan_queue_company_repair_json", "cloud", F},
    {"domain_plan_workspace_rehome_json", "cloud", F},
    {"domain_read_cloud_sync_credentials", "cloud", F},
    {"domain_rehome_dataset_json", "cloud", F},
    {"domain_rehome_pending_mutations_json", "cloud", F},
    {"domain_repair_queued_mutations_json", "cloud", F},
    {"domain_resolve_connection_banner", "cloud", I},
    {"domain_rewrite_mutation_aliases_json", "cloud", F},

    // adjustments
    {"domain_can_add_stock", "adjustments", I},
    {"domain_is_discard_write_off", "adjustments", I},
    {"domain_stock_adjustment_manual_reasons", "adjustments", I},
    {"domain_stock_adjustment_reason_label_key", "adjustments", I},
    {"domain_stock_adjustment_system_reasons", "adjustments", I},
    {"domain_validate_direct_stock_addition", "adjustments", I},
    {"domain_validate_stock_adjustment", "adjustments", I},
    {"domain_validate_stock_adjustment_reason", "adjustments", I},
    {"domain_web_stock_adjustment_reason", "adjustments", I},
};

}  // namespace

std::span<const OperationInfo> operation_index() { return kOperations; }

const OperationInfo* find_operation(std::string_view name) {
    const auto found =
        std::find_if(std::begin(kOperations), std::end(kOperations), [&](const auto& op) { return op.name == name; });
    return found == std::end(kOperations) ? nullptr : &*found;
}

}  // namespace orvik_bridge::api::domain
